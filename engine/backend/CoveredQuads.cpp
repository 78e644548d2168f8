/*
 * Trims hidden areas from a mesh before it is drawn. Cut takes six vertices at a time, asks
 * UprightQuad whether they can be split, subtracts one cover after another from a list of pieces,
 * and has Emit turn what is left into triangles. pieces_ holds the current list and next_ the one
 * being built, and they swap after each cover.
 */
#include "engine/backend/CoveredQuads.h"

#include <algorithm>
#include <cmath>

namespace engine::backend {

namespace {

// A cut stops at this many pieces of a quad: past that the vertices cost more than the
// pixels they save.
constexpr size_t kMostPieces = 16;

using Box = CoveredQuads::Box;

// The quad's box when its six corners make an upright rectangle of one colour whose texture
// coordinates are the same straight map of its positions at every corner.
bool UprightQuad(std::span<const Vertex2D> quad, Box& box, Box& uv) {
    box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Vertex2D& v : quad) {
        box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x),
               std::max(box.y1, v.y)};
        if (v.r != quad[0].r || v.g != quad[0].g || v.b != quad[0].b || v.a != quad[0].a)
            return false;
    }
    // A quad without width or height is refused, since Emit divides by both.
    if (!(box.x1 > box.x0 && box.y1 > box.y0))
        return false;
    bool found0 = false, found1 = false;
    for (const Vertex2D& v : quad) {
        if (v.x == box.x0 && v.y == box.y0) {
            uv.x0 = v.u;
            uv.y0 = v.v;
            found0 = true;
        } else if (v.x == box.x1 && v.y == box.y1) {
            uv.x1 = v.u;
            uv.y1 = v.v;
            found1 = true;
        }
    }
    if (!found0 || !found1)
        return false;
    // Each vertex must sit on a corner of the box and carry the texture coordinates of its two
    // sides, so a rotated quad or a turned texture is left uncut.
    for (const Vertex2D& v : quad) {
        const bool left = v.x == box.x0, right = v.x == box.x1;
        const bool bottom = v.y == box.y0, top = v.y == box.y1;
        if (!(left || right) || !(bottom || top) || v.u != (left ? uv.x0 : uv.x1) ||
            v.v != (bottom ? uv.y0 : uv.y1))
            return false;
    }
    return true;
}

// Appends a piece as two triangles, with texture coordinates in proportion to its place in the
// box: where u runs 0 to 1 over x 0 to 100, a piece starting at x = 25 gets u = 0.25 there.
void Emit(const Box& piece, const Box& box, const Box& uv, const Vertex2D& colour,
          std::vector<Vertex2D>& out) {
    const auto u = [&](float x) {
        return uv.x0 + (uv.x1 - uv.x0) * (x - box.x0) / (box.x1 - box.x0);
    };
    const auto v = [&](float y) {
        return uv.y0 + (uv.y1 - uv.y0) * (y - box.y0) / (box.y1 - box.y0);
    };
    const auto corner = [&](float x, float y) {
        Vertex2D c = colour;
        c.x = x;
        c.y = y;
        c.u = u(x);
        c.v = v(y);
        return c;
    };
    const Vertex2D a = corner(piece.x0, piece.y0), b = corner(piece.x1, piece.y0),
                   c = corner(piece.x1, piece.y1), d = corner(piece.x0, piece.y1);
    out.insert(out.end(), {a, b, c, c, d, a});
}

}  // namespace

void CoveredQuads::Cut(std::span<const Vertex2D> mesh, std::span<const Rect> covers,
                       std::vector<Vertex2D>& out) {
    out.clear();
    if (covers.empty() || mesh.size() % 6 != 0) {
        out.assign(mesh.begin(), mesh.end());
        return;
    }
    for (size_t q = 0; q < mesh.size(); q += 6) {
        const std::span<const Vertex2D> quad = mesh.subspan(q, 6);
        Box box{}, uv{};
        if (!UprightQuad(quad, box, uv)) {
            out.insert(out.end(), quad.begin(), quad.end());
            continue;
        }
        pieces_.assign({box});
        for (const Rect& cover : covers) {
            next_.clear();
            for (const Box& p : pieces_) {
                // A cover over 40..60 both ways in a 100 x 100 piece leaves strips of 100 x 40
                // below and above, and 40 x 20 at the left and right. The side strips span only
                // the covered height, so pieces do not overlap and blend twice.
                const Box hit = {std::max(p.x0, cover.xMin()), std::max(p.y0, cover.yMin()),
                                 std::min(p.x1, cover.xMax()), std::min(p.y1, cover.yMax())};
                if (!(hit.x1 > hit.x0 && hit.y1 > hit.y0)) {
                    next_.push_back(p);
                    continue;
                }
                // What lies below, above, left and right of the covered part.
                if (hit.y0 > p.y0)
                    next_.push_back({p.x0, p.y0, p.x1, hit.y0});
                if (p.y1 > hit.y1)
                    next_.push_back({p.x0, hit.y1, p.x1, p.y1});
                if (hit.x0 > p.x0)
                    next_.push_back({p.x0, hit.y0, hit.x0, hit.y1});
                if (p.x1 > hit.x1)
                    next_.push_back({hit.x1, hit.y0, p.x1, hit.y1});
            }
            // pieces_ still holds the result of the earlier covers, so stopping here only draws
            // some hidden pixels.
            if (next_.size() > kMostPieces)
                break;
            pieces_.swap(next_);
        }
        // An untouched quad keeps its own vertices. A fully covered one has no pieces left and
        // adds nothing.
        if (pieces_.size() == 1 && pieces_[0].x0 == box.x0 && pieces_[0].y0 == box.y0 &&
            pieces_[0].x1 == box.x1 && pieces_[0].y1 == box.y1) {
            out.insert(out.end(), quad.begin(), quad.end());
            continue;
        }
        for (const Box& p : pieces_)
            Emit(p, box, uv, quad[0], out);
    }
}

}  // namespace engine::backend
