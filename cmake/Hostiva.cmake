# Shared build rules of the Hostiva deliverables.

add_library(hostiva_options INTERFACE)
target_include_directories(hostiva_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(hostiva_options INTERFACE -Wall -Wextra)
target_compile_definitions(hostiva_options INTERFACE
    HOSTIVA_BIN_DIR="${HOSTIVA_BIN_DIR}"
    HOSTIVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
find_package(benchmark QUIET)
if(HOSTIVA_WERROR)
    target_compile_options(hostiva_options INTERFACE -Werror)
endif()
if(HOSTIVA_SANITIZE)
    target_compile_options(hostiva_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(hostiva_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of the calling folder (not recursive) and of the named sub-folders.
function(_hostiva_collect out)
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(d IN LISTS ARGN)
        list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    endforeach()
    set(files)
    foreach(d IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c ${d}/*.h ${d}/*.qrc)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# hostiva_library(NAME [STATIC] [DIRS sub...] [LINKS targets...])
# A shared library of the sources of the calling folder.
function(hostiva_library name)
    cmake_parse_arguments(A "STATIC" "" "DIRS;LINKS" ${ARGN})
    _hostiva_collect(srcs ${A_DIRS})
    if(A_STATIC)
        add_library(${name} STATIC ${srcs})
    else()
        add_library(${name} SHARED ${srcs})
    endif()
    target_link_libraries(${name} PUBLIC hostiva_options ${A_LINKS})
endfunction()

# hostiva_tests(NAME [DIRS sub...] [LINKS targets...])
# One test executable of the sources in tests/ (and the named sub-folders of tests/);
# each test runs with the offscreen platform and a QApplication (platform/testing).
# SERVER: the tests run a second time as "server.", their data sets on the test server
# (HOSTIVA_TEST_BACKEND=server; they skip without it).
# The tests run in the time zone UTC, and once more in each of two zones whose daylight saving
# skips a reading, as "Europe/Berlin:" (02:00 to 03:00) and "America/Santiago:" (midnight): a
# date must read the same in each.
function(hostiva_tests name)
    cmake_parse_arguments(A "SERVER" "" "DIRS;LINKS" ${ARGN})
    set(dirs tests)
    foreach(d IN LISTS A_DIRS)
        list(APPEND dirs tests/${d})
    endforeach()
    set(srcs)
    foreach(d IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
        list(APPEND srcs ${found})
    endforeach()
    add_executable(${name} ${srcs})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE hostiva_options hostiva_testmain ${A_LINKS})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "TZ=set:UTC"
        TIMEOUT 600)
    if(A_SERVER)
        gtest_discover_tests(${name} TEST_PREFIX "server."
            DISCOVERY_TIMEOUT 120
            # One variable only: the list of two would be split apart on its way to ctest, and
            # the offscreen platform is the test executables' own default.
            PROPERTIES ENVIRONMENT "HOSTIVA_TEST_BACKEND=server" ENVIRONMENT_MODIFICATION "TZ=set:UTC"
            TIMEOUT 600)
    endif()
    foreach(zone Europe/Berlin America/Santiago)
        gtest_discover_tests(${name} TEST_PREFIX "${zone}:"
            DISCOVERY_TIMEOUT 120
            PROPERTIES ENVIRONMENT "TZ=${zone}" TIMEOUT 600)
    endforeach()
endfunction()
