/*
 * Settles the unit of columns from the client's capabilities and gives its protocol name.
 */
#include "lsp/position_encoding.h"

namespace lsp {
// Missing or misshapen capabilities end in UTF-16 and never in an error; find() gives end() even
// on a value that is no object.
PositionEncoding choose_position_encoding(const nlohmann::json& capabilities) {
    const auto general = capabilities.find("general");
    if (general == capabilities.end() || !general->is_object()) {
        return PositionEncoding::kUtf16;
    }
    const auto offered = general->find("positionEncodings");
    if (offered == general->end() || !offered->is_array()) {
        return PositionEncoding::kUtf16;
    }
    // The client's order is its preference; UTF-16 is always understood.
    for (const nlohmann::json& name : *offered) {
        // The first known name wins: ["utf-32", "utf-8"] gives UTF-32. Unknown names and entries
        // that are no strings compare unequal and are passed over.
        if (name == "utf-8") {
            return PositionEncoding::kUtf8;
        }
        if (name == "utf-32") {
            return PositionEncoding::kUtf32;
        }
        if (name == "utf-16") {
            return PositionEncoding::kUtf16;
        }
    }
    return PositionEncoding::kUtf16;
}

std::string_view encoding_name(PositionEncoding encoding) {
    switch (encoding) {
        case PositionEncoding::kUtf8:
            return "utf-8";
        case PositionEncoding::kUtf32:
            return "utf-32";
        case PositionEncoding::kUtf16:
            break;
    }
    return "utf-16";
}

}  // namespace lsp
