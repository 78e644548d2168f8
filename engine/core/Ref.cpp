#include "engine/core/Ref.h"

#include "engine/core/CloneScope.h"

namespace engine {

namespace {
thread_local CloneScope* currentScope = nullptr;
}

RefBase::RefBase(const RefBase& other) : slot_(other.slot_), generation_(other.generation_) {
    if (currentScope)
        currentScope->Track(this);
}

RefBase::~RefBase() {
    if (currentScope)
        currentScope->Untrack(this);
}

CloneScope::CloneScope() : previous_(currentScope) {
    currentScope = this;
}

CloneScope::~CloneScope() {
    if (!ended_)
        currentScope = previous_;
}

CloneScope* CloneScope::Current() {
    return currentScope;
}

void CloneScope::Map(const Object& original, Object& copy) {
    copies_[original.slot_] = &copy;
}

void CloneScope::Remap() {
    for (RefBase* ref : refs_) {
        auto it = copies_.find(ref->slot_);
        if (it == copies_.end())
            continue;
        // Only a ref to the live original (same generation) is remapped.
        if (detail::ObjectSlots::Lookup(ref->slot_, ref->generation_) == nullptr)
            continue;
        ref->slot_ = it->second->slot_;
        ref->generation_ = it->second->generation_;
    }
    refs_.clear();
    // Refs copied from here on (in creation callbacks) are ordinary copies.
    currentScope = previous_;
    ended_ = true;
}

}  // namespace engine
