/*
 * Keeps the profile in the preferences as ints and int lists, one key per property, with enums
 * stored as their numeric values. A setter stores first and then calls Changed, which raises
 * onChanged at once or, while WriteUnannounced runs, adds the change to a list returned to that
 * caller. The unlock and skip operations are built from the same getters and setters, so one call
 * makes several changes and listeners can run between its steps. The two progress objects share
 * the owner's Changed and read their own keys.
 */
#include "profile/UserData.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "profile/Storage.h"

using BaseModule::Tools::Storage;

namespace {

// Saved profiles are found by these exact spellings, the singular "unlocked_plate" included. A
// renamed key would make the player's stored value read as its default.
constexpr std::string_view kCurrentLevel = "current_level";
constexpr std::string_view kCoins = "coins";
constexpr std::string_view kJar = "jar";
constexpr std::string_view kUnlockedJars = "unlocked_jars";
constexpr std::string_view kPlate = "plate";
constexpr std::string_view kUnlockedPlates = "unlocked_plate";
constexpr std::string_view kPan = "pan";
constexpr std::string_view kUnlockedPans = "unlocked_pans";
constexpr std::string_view kUnlockedDecorations = "unlocked_decorations";
constexpr std::string_view kNextPanId = "next_pan_id";
constexpr std::string_view kNextPanProgress = "next_pan_progress";
constexpr std::string_view kNextDecorationId = "next_decor_id";
constexpr std::string_view kNextDecorationProgress = "next_decor_progress";

// Keeps the stored order and any duplicates. The cast does not check that a number belongs to the
// enum, so an unknown number comes through as it is.
template <class Enum>
std::vector<Enum> ReadList(std::string_view key, std::vector<int> defValues) {
    std::vector<Enum> list;
    for (int value : Storage::GetArray(key, defValues))
        list.push_back(static_cast<Enum>(value));
    return list;
}

template <class Enum>
void WriteList(std::string_view key, const std::vector<Enum>& list) {
    std::vector<int> values;
    values.reserve(list.size());
    for (Enum item : list)
        values.push_back(static_cast<int>(item));
    Storage::SetArray(key, values);
}

// Looks for each member by value instead of comparing sizes, because the unlocked list may repeat
// an item: {1, 1} has two entries but covers one member.
template <class Enum, size_t N>
bool AnyMissing(const std::array<Enum, N>& members, const std::vector<Enum>& unlocked) {
    return std::any_of(members.begin(), members.end(), [&](Enum member) {
        return std::find(unlocked.begin(), unlocked.end(), member) == unlocked.end();
    });
}

template <class Enum>
bool Has(const std::vector<Enum>& list, Enum item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Applied when progress is written, not when it is read: 130 is stored as 100 and -5 as 0.
int ClampProgress(int value) {
    return std::clamp(value, 0, 100);
}

}  // namespace

// The progress objects receive the profile while it is still being constructed, so their
// constructors may only keep the reference and must not call into it.
UserData::UserData() : nextPanProgress_(*this), nextDecorationProgress_(*this) {}

UserData& UserData::Instance() {
    // Built on the first call, and C++ guarantees that this happens once even if threads race to
    // it.
    static UserData instance;
    return instance;
}

void UserData::Changed(Type type) {
    if (held_)
        held_->push_back(type);
    else
        onChanged.Raise(type);
}

// The values are stored right away; only the announcements are held back. A write that calls
// UnlockNextPan answers Pan, UnlockPan, PanProgress, PanProgress: repeats are kept, one entry per
// setter call.
std::vector<UserData::Type> UserData::WriteUnannounced(const std::function<void()>& write) {
    std::vector<Type> changes;
    // Calls may nest: the inner one collects into its own list and the outer list does not receive
    // those changes, so the inner caller has to raise them itself.
    std::vector<Type>* outer = std::exchange(held_, &changes);
    // held_ points at a local vector, so it must be put back on every way out. The destructor does
    // this even when write throws, which would otherwise leave held_ dangling.
    struct Restore {
        std::vector<Type>*& held;
        std::vector<Type>* outer;
        ~Restore() { held = outer; }
    } restore{held_, outer};
    write();
    return changes;
}

int UserData::CurrentLevel() const {
    return Storage::GetInt(kCurrentLevel, 1);
}

void UserData::SetCurrentLevel(int value) {
    Storage::SetInt(kCurrentLevel, value);
    Changed(Type::CurrentLevel);
}

int UserData::Coins() const {
    return Storage::GetInt(kCoins, 0);
}

void UserData::SetCoins(int value) {
    Storage::SetInt(kCoins, value);
    Changed(Type::Coins);
}

// The default 1 matches the default list of UnlockedJars, so a new profile's selected jar is also
// an unlocked one. Plate and Pan pair with their lists in the same way.
JarType UserData::Jar() const {
    return static_cast<JarType>(Storage::GetInt(kJar, 1));
}

void UserData::SetJar(JarType value) {
    Storage::SetInt(kJar, static_cast<int>(value));
    Changed(Type::Jar);
}

PlateType UserData::Plate() const {
    return static_cast<PlateType>(Storage::GetInt(kPlate, 1));
}

void UserData::SetPlate(PlateType value) {
    Storage::SetInt(kPlate, static_cast<int>(value));
    Changed(Type::Plate);
}

PanType UserData::Pan() const {
    return static_cast<PanType>(Storage::GetInt(kPan, 1));
}

void UserData::SetPan(PanType value) {
    Storage::SetInt(kPan, static_cast<int>(value));
    Changed(Type::Pan);
}

std::vector<JarType> UserData::UnlockedJars() const {
    return ReadList<JarType>(kUnlockedJars, {1});
}

void UserData::SetUnlockedJars(const std::vector<JarType>& value) {
    WriteList(kUnlockedJars, value);
    Changed(Type::UnlockJar);
}

std::vector<PlateType> UserData::UnlockedPlates() const {
    return ReadList<PlateType>(kUnlockedPlates, {1});
}

void UserData::SetUnlockedPlates(const std::vector<PlateType>& value) {
    WriteList(kUnlockedPlates, value);
    Changed(Type::UnlockPlate);
}

std::vector<PanType> UserData::UnlockedPans() const {
    return ReadList<PanType>(kUnlockedPans, {1});
}

void UserData::SetUnlockedPans(const std::vector<PanType>& value) {
    WriteList(kUnlockedPans, value);
    Changed(Type::UnlockPan);
}

std::vector<DecorationType> UserData::UnlockedDecorations() const {
    return ReadList<DecorationType>(kUnlockedDecorations, {0});
}

void UserData::SetUnlockedDecorations(const std::vector<DecorationType>& value) {
    WriteList(kUnlockedDecorations, value);
    Changed(Type::UnlockDecoration);
}

// A new profile owns pan 1, so progress starts towards pan 2.
PanType UserData::UnlockPanProgress::Id() const {
    return static_cast<PanType>(Storage::GetInt(kNextPanId, 2));
}

void UserData::UnlockPanProgress::SetId(PanType value) {
    Storage::SetInt(kNextPanId, static_cast<int>(value));
    owner_.Changed(Type::PanProgress);
}

int UserData::UnlockPanProgress::Progress() const {
    return Storage::GetInt(kNextPanProgress, 0);
}

void UserData::UnlockPanProgress::SetProgress(int value) {
    Storage::SetInt(kNextPanProgress, ClampProgress(value));
    owner_.Changed(Type::PanProgress);
}

DecorationType UserData::UnlockDecorationProgress::Id() const {
    return static_cast<DecorationType>(Storage::GetInt(kNextDecorationId, 1));
}

void UserData::UnlockDecorationProgress::SetId(DecorationType value) {
    Storage::SetInt(kNextDecorationId, static_cast<int>(value));
    owner_.Changed(Type::PanProgress);
}

int UserData::UnlockDecorationProgress::Progress() const {
    return Storage::GetInt(kNextDecorationProgress, 0);
}

void UserData::UnlockDecorationProgress::SetProgress(int value) {
    Storage::SetInt(kNextDecorationProgress, ClampProgress(value));
    owner_.Changed(Type::PanProgress);
}

bool UserData::HasLockedJars() const {
    return AnyMissing(AllJarTypes(), UnlockedJars());
}
bool UserData::HasLockedPlate() const {
    return AnyMissing(AllPlateTypes(), UnlockedPlates());
}
bool UserData::HasLockedPan() const {
    return AnyMissing(AllPanTypes(), UnlockedPans());
}
bool UserData::HasLockedDecoration() const {
    return AnyMissing(AllDecorationTypes(), UnlockedDecorations());
}

// Listeners to the Jar change run before the list holds the new jar; the UnlockJar change comes
// once both are stored. UnlockPlate follows the same order.
void UserData::UnlockJar(JarType jarType) {
    SetJar(jarType);
    std::vector<JarType> unlocked = UnlockedJars();
    unlocked.push_back(Jar());
    SetUnlockedJars(unlocked);
}

void UserData::UnlockPlate(PlateType plateType) {
    SetPlate(plateType);
    std::vector<PlateType> unlocked = UnlockedPlates();
    unlocked.push_back(Plate());
    SetUnlockedPlates(unlocked);
}

// Leaving out the next pan is what lets SkipPan move on. With pan 1 unlocked, 2 next and 3 locked,
// the loop passes 1 as unlocked and 2 as next, and answers 3. If nothing else is locked, the
// answer is the current next pan, whether or not that one is unlocked; HasLockedPan tells the two
// cases apart.
PanType UserData::GetFirstLockedPan() const {
    const std::vector<PanType> unlocked = UnlockedPans();
    const PanType next = nextPanProgress_.Id();
    for (PanType pan : AllPanTypes())
        if (!Has(unlocked, pan) && pan != next)
            return pan;
    return next;
}

DecorationType UserData::GetFirstLockedDecoration() const {
    const std::vector<DecorationType> unlocked = UnlockedDecorations();
    for (DecorationType decoration : AllDecorationTypes())
        if (!Has(unlocked, decoration))
            return decoration;
    // The same answer can also mean that Decoration1 is still locked, so a caller that must know
    // whether any are left asks HasLockedDecoration.
    return DecorationType::Decoration1;
}

void UserData::UnlockNextPan() {
    SetPan(nextPanProgress_.Id());
    std::vector<PanType> unlocked = UnlockedPans();
    unlocked.push_back(Pan());
    SetUnlockedPans(unlocked);
    // Must follow the list update, because GetFirstLockedPan reads the stored list and the stored
    // next id. With 1 unlocked and 2 next, the list is now {1, 2} and the next pan becomes 3.
    // After the last pan the id stays on the one just unlocked.
    nextPanProgress_.SetId(GetFirstLockedPan());
    nextPanProgress_.SetProgress(0);
}

// With 2, 3 and 4 locked and 2 next, the first skip goes to 3 and a second one returns to 2, the
// lowest that is not next.
void UserData::SkipPan() {
    nextPanProgress_.SetId(GetFirstLockedPan());
    nextPanProgress_.SetProgress(0);
}

// Unlike UnlockNextPan this selects nothing. The finished decoration must be in the stored list
// before the next one is chosen, or GetFirstLockedDecoration could answer it again.
void UserData::UnlockNextDecoration() {
    std::vector<DecorationType> unlocked = UnlockedDecorations();
    unlocked.push_back(nextDecorationProgress_.Id());
    SetUnlockedDecorations(unlocked);
    nextDecorationProgress_.SetId(GetFirstLockedDecoration());
    nextDecorationProgress_.SetProgress(0);
    // Announced once more after the progress moved on, for views that show the next one.
    Changed(Type::UnlockDecoration);
}

void UserData::SkipDecoration() {
    nextDecorationProgress_.SetId(GetFirstLockedDecoration());
    nextDecorationProgress_.SetProgress(0);
}
