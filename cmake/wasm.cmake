# The browser build, made by emscripten: the libraries the chain and the
# importer need, and the module of playground/wasm over them.

# bas2p reports a cut-off file through an exception; emscripten leaves
# exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# nlohmann/json is headers alone, in /usr/include, a folder the cross
# compiler must not search whole (its C library is another): its folder is
# linked into one of the build's own, which the package's target names.
find_path(json_headers nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT json_headers)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
set(json_folder ${CMAKE_BINARY_DIR}/nlohmann-json)
file(MAKE_DIRECTORY ${json_folder}/include)
file(CREATE_LINK ${json_headers}/nlohmann ${json_folder}/include/nlohmann SYMBOLIC)
file(WRITE ${json_folder}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
  "    INTERFACE_INCLUDE_DIRECTORIES ${json_folder}/include)\n"
  "endif()\n")
file(WRITE ${json_folder}/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR ${json_folder} CACHE PATH "" FORCE)

add_subdirectory(common)
add_subdirectory(translator)
add_subdirectory(preprocessor)
add_subdirectory(importer)
add_subdirectory(chain)
add_subdirectory(playground/wasm)
