/*
 * Turns the bridge's JSON on variables into rows in the form of the Debug Adapter Protocol.
 * Scalars and elements are leaves, while an array gets a reference through which its elements can
 * be asked for. element_rows names those elements by their subscripts, and subscripts_of turns
 * such a name back into numbers.
 */
#include "debugger/variable_rows.h"

#include <filesystem>

#include "debugger/request_refused.h"

namespace debugger {
namespace {

using nlohmann::json;

// "(3)" or "(1,2)": the element's subscripts.
std::string element_name(const json& index) {
    std::string name = "(";
    for (std::size_t i = 0; i < index.size(); ++i) {
        name += (i > 0 ? "," : "") + std::to_string(index[i].get<int>());
    }
    return name + ")";
}

// A variablesReference of 0 tells the client that the row has nothing to expand. Missing fields
// become empty strings.
json scalar_row(const json& scalar) {
    return {{"name", scalar.value("name", "")},
            {"value", scalar.value("value", "")},
            {"type", scalar.value("type", "")},
            {"evaluateName", scalar.value("name", "")},
            {"variablesReference", 0}};
}

json array_row(const json& array, int reference) {
    std::string dims;
    std::size_t total = 1;
    for (const json& dim : array.value("dims", json::array())) {
        dims += (dims.empty() ? "" : ",") + std::to_string(dim.get<int>());
        // A dimension runs from 0 to its bound inclusive, so bounds 3 and 2 count (3 + 1) * (2 +
        // 1) = 12 elements.
        total *= static_cast<std::size_t>(dim.get<int>() + 1);
    }
    return {{"name", array_name(array) + "()"},
            {"value", "DIM " + array_name(array) + "(" + dims + ")"},
            {"type", array.value("type", "")},
            {"variablesReference", reference},
            {"indexedVariables", total}};
}

}  // namespace

json variable_rows(const json& bridge_variables) {
    json rows = json::array();
    for (const json& scalar : bridge_variables.value("scalars", json::array())) {
        rows.push_back(scalar_row(scalar));
    }
    const json arrays = bridge_variables.value("arrays", json::array());
    for (std::size_t index = 0; index < arrays.size(); ++index) {
        // The reference is the array's position in the bridge's list plus kFirstArray, so it holds
        // only for a list in the same order.
        rows.push_back(array_row(arrays[index], kFirstArray + static_cast<int>(index)));
    }
    return rows;
}

// Without a for_line the value is shown bare; with one it reads like "3  (FOR at GAME.M:12)",
// without the folder.
json for_loop_row(const std::string& variable, const json& value, const SourceLine* for_line) {
    std::string shown = value.value("value", "");
    if (for_line != nullptr) {
        shown += "  (FOR at " + std::filesystem::path(for_line->file).filename().string() + ":" +
                 std::to_string(for_line->line) + ")";
    }
    return {{"name", variable},
            {"value", shown},
            {"type", value.value("type", "")},
            {"evaluateName", variable},
            {"variablesReference", 0}};
}

// The array's name must come without its bracket, since the subscripts bring their own: "A" and
// "(1,2)" make "A(1,2)".
json element_rows(const std::string& array, const json& answer) {
    json rows = json::array();
    for (const json& element : answer.value("elements", json::array())) {
        const std::string subscripts = element_name(element.value("index", json::array()));
        rows.push_back({{"name", subscripts},
                        {"value", element.value("value", "")},
                        {"evaluateName", array + subscripts},
                        {"variablesReference", 0}});
    }
    return rows;
}

std::string array_name(const json& array) {
    std::string name = array.value("name", "");
    // Drops the open bracket that can end an array's name, so "A$(" becomes "A$".
    if (!name.empty() && name.back() == '(') {
        name.pop_back();
    }
    return name;
}

// Expects the subscripts alone, as element_name writes them: in "A1(3)" the 1 would be read as a
// subscript too. A number is stored when the character after it is reached, so in "(1,2)" the
// comma stores 1 and the closing bracket stores 2.
json subscripts_of(const std::string& name) {
    json index = json::array();
    std::string digits;
    for (const char c : name) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (!digits.empty()) {
            index.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    if (index.empty()) {
        throw RequestRefused("no element " + name);
    }
    return index;
}

}  // namespace debugger
