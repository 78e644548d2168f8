#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "profile/DecorationType.h"
#include "profile/JarType.h"
#include "profile/PanType.h"
#include "profile/PlateType.h"

// The player profile. Nothing is cached: every property reads and writes the preferences
// directly, so all readers agree; the frame's changes reach the disk together at its end (see
// Storage). Each write raises onChanged with its kind of change after the value is stored. No
// write checks its value, except that unlock progress is kept within 0..100.
class UserData {
public:
    enum class Type {
        CurrentLevel = 0,
        Coins = 1,
        Pan = 2,
        Jar = 3,
        Plate = 4,
        UnlockJar = 5,
        UnlockPlate = 6,
        UnlockPan = 7,
        PanProgress = 8,
        UnlockDecoration = 9,
    };

    // Progress towards the next pan; holds no data of its own.
    class UnlockPanProgress {
    public:
        explicit UnlockPanProgress(UserData& owner) : owner_(owner) {}
        PanType Id() const;
        void SetId(PanType value);
        int Progress() const;
        // Clamped to 0..100.
        void SetProgress(int value);

    private:
        UserData& owner_;
    };

    // Progress towards the next kitchen decoration; holds no data of its own.
    class UnlockDecorationProgress {
    public:
        explicit UnlockDecorationProgress(UserData& owner) : owner_(owner) {}
        DecorationType Id() const;
        void SetId(DecorationType value);
        int Progress() const;
        // Clamped to 0..100.
        void SetProgress(int value);

    private:
        UserData& owner_;
    };

    static UserData& Instance();

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    engine::Event<Type> onChanged;

    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int Coins() const;
    void SetCoins(int value);

    JarType Jar() const;
    void SetJar(JarType value);
    PlateType Plate() const;
    void SetPlate(PlateType value);
    PanType Pan() const;
    void SetPan(PanType value);

    std::vector<JarType> UnlockedJars() const;
    void SetUnlockedJars(const std::vector<JarType>& value);
    std::vector<PlateType> UnlockedPlates() const;
    void SetUnlockedPlates(const std::vector<PlateType>& value);
    std::vector<PanType> UnlockedPans() const;
    void SetUnlockedPans(const std::vector<PanType>& value);
    // Starts with 0, which stands for no decoration.
    std::vector<DecorationType> UnlockedDecorations() const;
    void SetUnlockedDecorations(const std::vector<DecorationType>& value);

    UnlockPanProgress& NextPanProgress() { return nextPanProgress_; }
    const UnlockPanProgress& NextPanProgress() const { return nextPanProgress_; }
    UnlockDecorationProgress& NextDecorationProgress() { return nextDecorationProgress_; }
    const UnlockDecorationProgress& NextDecorationProgress() const {
        return nextDecorationProgress_;
    }

    bool HasLockedJars() const;
    bool HasLockedPlate() const;
    bool HasLockedPan() const;
    bool HasLockedDecoration() const;

    // Selects the item and appends it to its unlocked list (again, if it was there already).
    void UnlockJar(JarType jarType);
    void UnlockPlate(PlateType plateType);

    // Selects the next pan, unlocks it and moves on to the first pan still locked.
    void UnlockNextPan();
    // Moves on to the first locked pan other than the skipped one (the same when none).
    void SkipPan();
    void UnlockNextDecoration();
    // Moves on to the lowest locked decoration, which may be the skipped one itself.
    void SkipDecoration();

    // The lowest pan neither unlocked nor the next one; the next one when there is none.
    PanType GetFirstLockedPan() const;
    // The lowest decoration not unlocked; Decoration1 when all are.
    DecorationType GetFirstLockedDecoration() const;

    // Runs `write` with onChanged held back and answers the changes it made, in order, for the
    // caller to raise once it shows them: the store owns a bought item at the click and lets
    // the views see it when its highlight ends.
    std::vector<Type> WriteUnannounced(const std::function<void()>& write);

private:
    UserData();
    // Raises onChanged, or notes the change while WriteUnannounced runs.
    void Changed(Type type);

    UnlockPanProgress nextPanProgress_;
    UnlockDecorationProgress nextDecorationProgress_;
    std::vector<Type>* held_ = nullptr;
};
