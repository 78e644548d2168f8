/*
 * Names the ad statistics group and two event prefixes, both inside that group's name. For
 * placement 74838 the load failure event would end in "_from_velmora_74838".
 */
#pragma once

namespace AdsModule::Statistics {

struct AdStatisticEvents {
    static constexpr const char* AdsManagerGroup = "ads_manager_group";
    // Prefixes: the placement id follows directly ("{0}{1}").
    static constexpr const char* AdsManagerGroupFailedToLoadPlacementFromVelmora =
        "ads_manager_group_failed_to_load_placement_from_velmora_";
    static constexpr const char* AdsManagerGroupGetNotAllowedMediationTypeInPlacement =
        "ads_manager_group_get_not_allowed_mediation_type_in_placement_";
};

}  // namespace AdsModule::Statistics
