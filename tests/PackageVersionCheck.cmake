# The version that project() gives the programs is the one the packages and the
# AppStream file carry: the upstream part of the newest debian/changelog entry
# and the newest release of the AppStream file (the first one listed).
#
#   cmake -DVERSION=<project version> -DSOURCE_DIR=<source root> -P PackageVersionCheck.cmake

set(_failures "")

file(STRINGS "${SOURCE_DIR}/debian/changelog" _entry LIMIT_COUNT 1)
if(NOT _entry MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
    list(APPEND _failures "the first line of debian/changelog names no version: '${_entry}'")
else()
    set(_debian "${CMAKE_MATCH_1}")
    # The upstream version is what comes before the last "-": the Debian revision.
    string(REGEX REPLACE "-[^-]*$" "" _upstream "${_debian}")
    if(NOT _upstream STREQUAL VERSION)
        list(APPEND _failures "debian/changelog is at ${_upstream} (${_debian}), project() at ${VERSION}")
    endif()
endif()

file(GLOB _metainfo "${SOURCE_DIR}/resources/*.metainfo.xml")
foreach(_file IN LISTS _metainfo)
    file(READ "${_file}" _text)
    get_filename_component(_name "${_file}" NAME)
    string(REGEX MATCH "<release [^>]*version=\"([^\"]*)\"" _release "${_text}")
    if(NOT _release)
        list(APPEND _failures "${_name} lists no release")
    elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        list(APPEND _failures "the newest release in ${_name} is ${CMAKE_MATCH_1}, project() at ${VERSION}")
    endif()
endforeach()
if(NOT _metainfo)
    list(APPEND _failures "resources/ holds no AppStream file")
endif()

if(_failures)
    list(JOIN _failures "\n  " _text)
    message(FATAL_ERROR "The versions disagree:\n  ${_text}")
endif()
message(STATUS "debian/changelog and the AppStream file are at ${VERSION}")
