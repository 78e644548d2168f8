#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/PancakePicture.h"
#include "content/PancakeTemplates.h"
#include "content/PartMesh.h"
#include "engine/core/Objects.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"
#include "support/WorldFixture.h"

using Assets::Scripts::PancakePart;
using content::PancakePicture;
using content::PancakeTemplates;
using engine::Vector2;

namespace {

constexpr int kSize = PancakePart::TextureSize;

// Shoelace formula, with j trailing i and starting at the last corner so that the outline closes.
// A square of side 1 around the origin adds 0.5 per edge, 2 in all, and halves to 1. Taking the
// absolute value makes the winding irrelevant.
double Area(const std::vector<Vector2>& outline) {
    double sum = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        sum += static_cast<double>(outline[j].x) * outline[i].y -
               static_cast<double>(outline[i].x) * outline[j].y;
    return std::abs(sum) / 2;
}

// Even-odd test against every outline of a part, in picture units.
bool Inside(const content::PancakePartOutline& part, double x, double y) {
    bool inside = false;
    for (const auto& outline : part.outlines)
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Vector2 a = outline[i], b = outline[j];
            // An edge counts only when its ends lie on different sides of y. That skips level
            // edges, which would divide by zero, and counts a corner shared by two rising edges
            // once.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

// The centre of texel (column, row) in picture units.
Vector2 TexelCentre(int column, int row) {
    // The half keeps samples off the border: column 0 gives -1 + 1/kSize and the last column 1 -
    // 1/kSize.
    return {(column + 0.5f) / kSize * 2 - 1, (row + 0.5f) / kSize * 2 - 1};
}

// The shipped pictures and their templates, read once for the suite.
class PancakeTemplatesTest : public testing_support::WorldTest,
                             public ::testing::WithParamInterface<int> {
protected:
    // Pictures are pushed in order of type, so type N sits at index N - 1, as the accessors below
    // rely on.
    static void SetUpTestSuite() {
        const auto folder = engine::Resources::Root() / "pancakes";
        auto palette = content::LoadBatterPalette(folder / "batter.json");
        ASSERT_TRUE(palette) << palette.error();
        for (int type = 1; type <= PancakeTemplates::kPictureCount; ++type) {
            auto picture = content::LoadPancakePicture(
                folder / ("pancake_" + std::to_string(type) + ".json"), palette.value());
            ASSERT_TRUE(picture) << picture.error();
            pictures_.push_back(picture.value());
        }
        auto loaded = PancakeTemplates::Load(engine::Resources::Root());
        ASSERT_TRUE(loaded) << loaded.error();
        templates_ = std::move(loaded.value());
    }
    // Frees the engine objects when the suite ends instead of leaving them to static destruction
    // at exit.
    static void TearDownTestSuite() {
        templates_.clear();
        pictures_.clear();
    }

    // The parameter counts from 1. If the setup stopped early, at() throws here instead of reading
    // past the end.
    const PancakePicture& Picture() const { return pictures_.at(GetParam() - 1); }
    engine::GameObject& Template() const { return *templates_.at(GetParam() - 1); }
    PancakePart& PartOf(size_t i) const { return *Template().child(i).GetComponent<PancakePart>(); }
    const engine::Mesh& MeshOf(size_t i) const {
        return *Template().child(i).GetComponent<engine::MeshFilter>()->sharedMesh();
    }

    static inline std::vector<PancakePicture> pictures_;
    static inline std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

TEST(PancakeTemplates, SixteenPicturesEachWithItsOwnLevelAndColours) {
    auto loaded = PancakeTemplates::Load(engine::Resources::Root());
    ASSERT_TRUE(loaded) << loaded.error();
    std::set<int> types, levels;
    for (const auto& prefab : loaded.value()) {
        const Pancake* pancake = prefab->GetComponent<Pancake>();
        ASSERT_NE(pancake, nullptr);
        types.insert(static_cast<int>(pancake->type));
        levels.insert(pancake->index);
        std::set<uint32_t> colours;
        for (size_t i = 0; i < prefab->childCount(); ++i) {
            const auto c = prefab->child(i).GetComponent<PancakePart>()->correctColor;
            // Packs the colour into one number for the set, leaving alpha out: (63, 191, 127)
            // becomes 0x3FBF7F.
            colours.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
        }
        EXPECT_EQ(colours.size(), prefab->childCount()) << prefab->name() << " repeats a colour";
        EXPECT_GE(prefab->childCount(), 2u);
        EXPECT_LE(prefab->childCount(), 5u);
    }
    // Sets drop duplicates, so two templates sharing a type would leave fewer than 16.
    EXPECT_EQ(types.size(), 16u);
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_P(PancakeTemplatesTest, PartsAreWiredInPickerOrderWithTheBatterColours) {
    const PancakePicture& picture = Picture();
    ASSERT_EQ(Template().childCount(), picture.parts.size());
    for (size_t i = 0; i < picture.parts.size(); ++i) {
        engine::GameObject& part = Template().child(i);
        SCOPED_TRACE(part.name());
        const auto& paint = *part.GetComponent<PancakePart>();
        EXPECT_EQ(paint.correctColor, picture.parts[i].color);
        // 0.34 * 255 is 86.7, which rounds to 87.
        EXPECT_EQ(paint.initialColor.a, 87);  // a 34 % tint of the batter
        EXPECT_EQ(paint.initialColor.r, paint.correctColor.r);
        auto mesh = part.GetComponent<engine::MeshFilter>()->sharedMesh();
        // The collider must share the drawn mesh, since a pour takes its drop position from the
        // texture coordinate of a ray hit on it.
        EXPECT_EQ(part.GetComponent<engine::MeshCollider>()->sharedMesh(), mesh);
        EXPECT_TRUE(part.GetComponent<engine::MeshRenderer>()->sharedMaterial());
        // Parts are stacked in list order, each strictly higher than the one before.
        if (i > 0) {
            EXPECT_GT(part.transform().localPosition().y,
                      Template().child(i - 1).transform().localPosition().y);
        }
    }
}

TEST_P(PancakeTemplatesTest, MeshesTriangulateTheirOutlinesWithTextureCoordinatesInside) {
    for (size_t i = 0; i < Picture().parts.size(); ++i) {
        const auto& part = Picture().parts[i];
        SCOPED_TRACE(part.name);
        const engine::Mesh& mesh = MeshOf(i);
        double outlineArea = 0;
        size_t corners = 0;
        for (const auto& outline : part.outlines) {
            outlineArea += Area(outline);
            corners += outline.size();
        }
        double meshArea = 0;
        size_t triangles = 0;
        mesh.ForEachTriangle([&](size_t a, size_t b, size_t c) {
            const auto& v = mesh.vertices();
            // Seen from above (x right, z up the picture) every triangle turns clockwise.
            const double cross = (static_cast<double>(v[b].x) - v[a].x) * (v[c].z - v[a].z) -
                                 (static_cast<double>(v[b].z) - v[a].z) * (v[c].x - v[a].x);
            EXPECT_LT(cross, 0);
            meshArea += std::abs(cross) / 2;
            ++triangles;
        });
        // Overlapping or stray triangles would add area; missing ones would lose it.
        EXPECT_NEAR(meshArea, outlineArea, 0.01 * outlineArea);
        // A simple outline of n corners is cut into n - 2 triangles. Two outlines of 4 and 6
        // corners give 10 - 2 * 2 = 6.
        EXPECT_EQ(triangles, corners - 2 * part.outlines.size());
        ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
        for (size_t v = 0; v < mesh.uv().size(); ++v) {
            const Vector2 uv = mesh.uv()[v];
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
            // Texture coordinates follow from the position alone: x = -0.5 lands at 0.25.
            // TexelCentre inverts the same mapping, so both must change together.
            EXPECT_NEAR(uv.x, (mesh.vertices()[v].x + 1) / 2, 1e-6);
            EXPECT_NEAR(uv.y, (mesh.vertices()[v].z + 1) / 2, 1e-6);
        }
    }
}

TEST_P(PancakeTemplatesTest, MeshesCoverTheTexelsInsideTheirPartAndPartsDoNotOverlap) {
    const auto& parts = Picture().parts;
    // For each texel, row by row, the last part found to contain it, or -1 while it belongs to
    // none.
    std::vector<int> owner(kSize * kSize, -1);
    int overlaps = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto covered = content::PartMesh::Coverage(MeshOf(i), kSize);
        int inside = 0, mismatches = 0;
        for (int row = 0; row < kSize; ++row)
            for (int column = 0; column < kSize; ++column) {
                const Vector2 centre = TexelCentre(column, row);
                const bool in = Inside(parts[i], centre.x, centre.y);
                // Counts both kinds of error, texels the mesh misses and texels it covers outside
                // the outline.
                mismatches += in != covered[row * kSize + column];
                if (!in)
                    continue;
                ++inside;
                int& first = owner[row * kSize + column];
                // An index of 0 or more means an earlier part already holds this texel.
                overlaps += first >= 0;
                first = static_cast<int>(i);
            }
        EXPECT_EQ(mismatches, 0) << parts[i].name;
        // The budget holds the part and the rim its edge drops spill onto.
        EXPECT_GT(PartOf(i).maxCorrectPixels, inside) << parts[i].name;
    }
    EXPECT_EQ(overlaps, 0);
}

// Whether the part lies on both sides of the segment from a to b, in picture units.
bool InsideOnBothSides(const content::PancakePartOutline& part, Vector2 a, Vector2 b) {
    const Vector2 along = b - a;
    const Vector2 middle = (a + b) * 0.5f;
    const Vector2 across = Vector2{-along.y, along.x}.Normalized() * 1e-4f;
    const Vector2 left = middle + across, right = middle - across;
    return Inside(part, left.x, left.y) && Inside(part, right.x, right.y);
}

// The dashes, the ink and a copy's side run along each part's edge, never along the seam where
// a part with a hole was cut open, which has the part on both sides. The side hangs under the
// edge and samples the paint about a texel inside it, never on the edge, whose texels are half
// out of the part.
TEST_P(PancakeTemplatesTest, OutlinesAndSidesRunOnlyAlongThePartsEdges) {
    auto flat = [](const engine::Vector3& v) { return Vector2{v.x, v.z}; };
    for (size_t i = 0; i < Picture().parts.size(); ++i) {
        const auto& part = Picture().parts[i];
        const PancakePart& paint = PartOf(i);
        for (engine::GameObject* line : {paint.rawOutline.Get(), paint.bakedOutline.Get()}) {
            ASSERT_NE(line, nullptr);
            SCOPED_TRACE(part.name + " " + line->name());
            const auto& v = line->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices();
            ASSERT_FALSE(v.empty());
            int inside = 0;
            // Each band piece is a quad whose corners 1 and 2 run along the edge.
            for (size_t q = 0; q + 3 < v.size(); q += 4) {
                const Vector2 a = flat(v[q + 1]), b = flat(v[q + 2]);
                // A dash's sliver at a corner has no direction to speak of.
                if ((b - a).Magnitude() >= 1e-3f)
                    inside += InsideOnBothSides(part, (flat(v[q]) + a) * 0.5f,
                                                (flat(v[q + 3]) + b) * 0.5f);
            }
            EXPECT_EQ(inside, 0) << "band pieces inside the part";
        }
        ASSERT_NE(paint.side.Get(), nullptr);
        SCOPED_TRACE(part.name + " side");
        const engine::Mesh& side = *paint.side->GetComponent<engine::MeshFilter>()->sharedMesh();
        const auto& v = side.vertices();
        const auto& t = side.triangles();
        ASSERT_FALSE(t.empty());
        int inside = 0;
        // Each wall piece is two triangles, the first from its top edge down.
        for (size_t k = 0; k + 5 < t.size(); k += 6)
            inside += InsideOnBothSides(part, flat(v[t[k]]), flat(v[t[k + 1]]));
        EXPECT_EQ(inside, 0) << "wall pieces inside the part";
        ASSERT_EQ(side.uv().size(), v.size());
        for (size_t k = 0; k < v.size(); ++k)
            EXPECT_TRUE(v[k].y == 0 || (v[k].y < -0.03f && v[k].y > -0.1f)) << v[k].y;
        int outside = 0, off = 0;
        for (size_t k = 0; k + 5 < t.size(); k += 6) {
            // Where the middle of the piece samples, in picture units.
            const Vector2 sampled = side.uv()[t[k]] + side.uv()[t[k + 1]] - Vector2{1, 1};
            const Vector2 edge = (flat(v[t[k]]) + flat(v[t[k + 1]])) * 0.5f;
            // Where the part is thinner than that, both sides may lie outside it.
            const Vector2 across = edge * 2 - sampled;
            outside += !Inside(part, sampled.x, sampled.y) && Inside(part, across.x, across.y);
            const float texels = (sampled - edge).Magnitude() * kSize / 2;
            off += texels < 0.9f || texels > 1.1f;
        }
        EXPECT_EQ(outside, 0) << "wall pieces sampling the paint on the part's outer side";
        EXPECT_EQ(off, 0) << "wall pieces sampling other than a texel in";
        EXPECT_FALSE(paint.side->activeSelf());
    }
}

// Pours the right batter straight down over the whole picture, as a careful player would, and
// expects every texel of every part painted and the fill near, never past, full. The template
// made every collision shape already: neither the pour's ray casts nor a served copy's hulls
// build one.
TEST_P(PancakeTemplatesTest, APerfectPourFillsThePancake) {
    const uint64_t shapes = engine::MeshShapeCache::Made();
    Pancake& pancake = engine::Instantiate(*Template().GetComponent<Pancake>());
    world.Step();
    int drops = 0;
    for (float x = -1; x <= 1; x += 0.06f)
        for (float z = -1; z <= 1; z += 0.06f) {
            auto hit = engine::Physics::Raycast({x, 5, z}, {0, -1, 0});
            if (!hit)
                continue;
            auto* part = hit->collider->GetComponent<PancakePart>();
            ASSERT_NE(part, nullptr);
            part->AddDrop(hit->textureCoord, engine::ToColor(part->correctColor));
            ++drops;
        }
    ASSERT_GT(drops, 0);
    world.StepSeconds(1.5);

    for (const auto& ref : pancake.Parts()) {
        const PancakePart& part = *ref.Get();
        const auto pixels = part.Pixels();
        const auto covered = content::PartMesh::Coverage(
            *part.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh(), kSize);
        int unpainted = 0;
        for (size_t t = 0; t < covered.size(); ++t)
            unpainted += covered[t] && pixels[t].a == 0;
        EXPECT_EQ(unpainted, 0) << part.gameObject().name();
    }
    EXPECT_GE(pancake.FillPercent(), 0.9f);
    EXPECT_LE(pancake.FillPercent(), 1.0f);
    EXPECT_EQ(pancake.CorrectPercent(), pancake.FillPercent());

    engine::GameObject& plate = world.CreateObject("plate");
    pancake.Clone({}, {}, plate.transform());
    world.StepFrames(2);
    EXPECT_EQ(engine::MeshShapeCache::Made(), shapes);
}

// Half of every part poured counts as about half: the pour thresholds mean what they say.
TEST_P(PancakeTemplatesTest, HalfAPourIsAboutHalfFull) {
    Pancake& pancake = engine::Instantiate(*Template().GetComponent<Pancake>());
    for (const auto& ref : pancake.Parts()) {
        PancakePart& part = *ref.Get();
        const auto covered = content::PartMesh::Coverage(
            *part.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh(), kSize);
        std::vector<int> columns;
        for (size_t t = 0; t < covered.size(); ++t)
            if (covered[t])
                columns.push_back(static_cast<int>(t % kSize));
        // Finds the median column of the covered texels without a full sort. Columns 3, 4, 4, 9, 9
        // give 4, and drops then go only to columns below 4. Splitting by texels and not by width
        // keeps a lopsided part near half. The part must cover at least one texel, or there is no
        // median to read.
        std::nth_element(columns.begin(), columns.begin() + columns.size() / 2, columns.end());
        const int middle = columns[columns.size() / 2];
        // These drops bypass the raycast, so coverage is checked here to keep their centres on the
        // part.
        for (int row = 2; row < kSize; row += 6)
            for (int column = 2; column < middle; column += 6)
                if (covered[row * kSize + column])
                    part.AddDrop({(column + 0.5f) / kSize, (row + 0.5f) / kSize},
                                 engine::ToColor(part.correctColor));
    }
    world.StepSeconds(1.5);
    // The margin is wide because drops on a coarse grid leave gaps and also spill past the middle
    // column.
    EXPECT_GT(pancake.FillPercent(), 0.3f);
    EXPECT_LT(pancake.FillPercent(), 0.7f);
}

// Range leaves out its end, so this runs types 1 to 16. It does not follow kPictureCount: a
// seventeenth picture would be loaded but not tested until the end is raised.
INSTANTIATE_TEST_SUITE_P(EveryPicture, PancakeTemplatesTest, ::testing::Range(1, 17),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

}  // namespace
