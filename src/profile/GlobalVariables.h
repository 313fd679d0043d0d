#pragma once
// A process-wide store of named values of any type.
#include "state/ClassWide.h"

#include <any>
#include <map>
#include <string>
#include <utility>

class GlobalVariables {
public:
    GlobalVariables() = delete;

    static inline state::ClassWide<std::map<std::string, std::any, std::less<>>> dataStorage;

    // The stored value as T, `defaultValue` when the name is absent, T{} for an empty value;
    // a value of another type throws std::bad_any_cast.
    template <typename T>
    static T Get(const std::string& varName, T defaultValue) {
        const auto found = dataStorage.find(varName);
        if (found == dataStorage.end()) return defaultValue;
        if (!found->second.has_value()) return T{};
        return std::any_cast<T>(found->second);
    }

    // Replaces the value of a present name, else adds it.
    static void Set(const std::string& varName, std::any value) { dataStorage.insert_or_assign(varName, std::move(value)); }
    template <typename T>
    static void Set(const std::string& varName, T value) { Set(varName, std::any(std::move(value))); }
};
