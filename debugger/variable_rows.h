#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "debugger/program_places.h"

namespace debugger {

// Variable references: the two scopes, then one per array of the stop.
constexpr int kVariablesScope = 1;
constexpr int kForLoopsScope = 2;
constexpr int kFirstArray = 1000;

// The rows of the Variables scope from the bridge's variables answer: each
// scalar, then each array, whose children are its elements.
nlohmann::json variable_rows(const nlohmann::json& bridge_variables);

// The row of a FOR loop's counter: its value as the bridge evaluated it,
// and where its FOR stands, when the map knows.
nlohmann::json for_loop_row(const std::string& variable, const nlohmann::json& value,
                            const SourceLine* for_line);

// The rows of an array's elements from the bridge's array answer.
nlohmann::json element_rows(const std::string& array, const nlohmann::json& answer);

// "B(" as the bridge lists an array: its name without the parenthesis.
std::string array_name(const nlohmann::json& array);

// [1, 2] from an element's row name "(1,2)"; refused where it has none.
nlohmann::json subscripts_of(const std::string& name);

}  // namespace debugger
