/*
 * Every reporting method goes through Send, which wraps the key in a one-entry map and hands it to
 * the hub. The progress methods use the level twice, in the key and as its value, so at level 7
 * the key progress_load_level_7 carries 7.
 */
#include "statistics/StatHandler.h"

#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "profile/UserData.h"
#include "statistics/StatEvents.h"
#include "statistics/Statistic.h"

using Statistics::StatEvents;
using Statistics::Statistic;

UserData& StatHandler::_userData() {
    // Bound on first use and kept, so that instance must outlive every later event.
    static UserData& userData = UserData::Instance();
    return userData;
}

void StatHandler::Send(std::string_view group, std::string_view key) {
    const engine::VariantMap parameters{
        {std::string(key), static_cast<int32_t>(_userData().CurrentLevel())}};
    Statistic::SendEvent(std::string(group), parameters,
                         Statistic::Types{Statistic::Type::Metrics});
}

void StatHandler::ProgressLoadLevel() {
    Send(StatEvents::ProgressGroup,
         engine::Format(StatEvents::ProgressLoadLevelNumber, _userData().CurrentLevel()));
}

void StatHandler::ProgressFinishLevel() {
    Send(StatEvents::ProgressGroup,
         engine::Format(StatEvents::ProgressLevelPassedNumber, _userData().CurrentLevel()));
}

void StatHandler::MainEvent(std::string_view eventName) {
    Send(MainGroup, eventName);
}

void StatHandler::AdRequested(std::string_view adGroup) {
    Send(adGroup, AdsRequested);
}

void StatHandler::AdShown(std::string_view adGroup) {
    Send(adGroup, AdsShown);
}
