/*
 * Numbers the jars and lists them; a jar left out of the list would never make UserData report a
 * locked one.
 */
#pragma once

#include <array>

enum class JarType {
    Jar1 = 1,
    Jar2 = 2,
    Jar3 = 3,
    Jar4 = 4,
    Jar5 = 5,
    Jar6 = 6,
    Jar7 = 7,
    Jar8 = 8,
    Jar9 = 9,
};

// Every member, in ascending order.
constexpr std::array<JarType, 9> AllJarTypes() {
    return {JarType::Jar1, JarType::Jar2, JarType::Jar3, JarType::Jar4, JarType::Jar5,
            JarType::Jar6, JarType::Jar7, JarType::Jar8, JarType::Jar9};
}
