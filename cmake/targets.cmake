# The functions from which the libraries, tests and programs are declared.

# Precompiled headers, one for each kind of code. They hold no header of ours, so they are built once.
function(quintor_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINK")
    # The moc step warns of an empty source, so the one that carries the headers says what it is for.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp
        CONTENT "// Compiled only to carry the precompiled headers.\n")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PRIVATE fmt::fmt ${arg_LINK})
    target_precompile_headers(${name} PRIVATE <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory>
        <optional> <span> <string> <unordered_map> <unordered_set> <variant> <vector> <fmt/printf.h> ${arg_HEADERS})
endfunction()

# Gives a target the precompiled header of its kind, and runs moc for Qt code.
function(quintor_configure target precompiled)
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
    if(precompiled STREQUAL "precompiled_widgets")
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        # The moc step watches only the files that it knows. A header that lists them makes it notice a new one.
        get_target_property(sources ${target} SOURCES)
        set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.h)
        file(CONFIGURE OUTPUT ${list} CONTENT "// ${sources}\n")
        target_sources(${target} PRIVATE ${list})
    endif()
endfunction()

# The sources in a folder and below it.
function(quintor_glob result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${result} ${sources} ${PROJECT_BINARY_DIR}/precompiled.cpp PARENT_SCOPE)
endfunction()

# One folder of src/ as a library. QT is None, Gui or Widgets. scripts/check-structure reads these calls.
function(quintor_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "QT" "STANDS_ON")
    quintor_glob(sources ${name})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_STANDS_ON})
    set_target_properties(${name} PROPERTIES QUINTOR_QT ${arg_QT})
    if(NOT arg_QT STREQUAL "None")
        target_link_libraries(${name} PUBLIC Qt6::${arg_QT})
    endif()
    if(arg_QT STREQUAL "Widgets")
        quintor_configure(${name} precompiled_widgets)
    else()
        quintor_configure(${name} precompiled_plain)
    endif()
endfunction()
