# Compiler and linker settings of every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)
if(MINGW)
    # No compiler runtime beside the DLL: it imports Windows' own libraries alone.
    add_link_options(-static)
endif()

if(ZARN_SANITIZERS)
    add_compile_options(-fsanitize=${ZARN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ZARN_SANITIZERS})
    # The sanitizers' instrumentation makes GCC see uninitialised reads that cannot happen, such as in std::optional;
    # the release build keeps the warning.
    set(ZARN_SANITIZER_WARNINGS $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

# For our own code; GoogleTest and Google Benchmark are built without them.
add_library(zarn_warnings INTERFACE)
target_compile_options(zarn_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wold-style-cast -Woverloaded-virtual
    -Wimplicit-fallthrough -Werror
    # GCC 12 reports overlaps that cannot happen inside std::string's operator+ (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> ${ZARN_SANITIZER_WARNINGS})

# Collects the sources below a folder, without those of the other platform.
function(zarn_collect_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "/Posix/[^/]*$")
    else()
        list(FILTER sources EXCLUDE REGEX "/Windows/[^/]*$")
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()
