# Fails when a program names, in its dynamic section, a Qt library other than
# those it may load at its start.
#
#   cmake -DREADELF=<readelf> -DBINARY=<file> -DQT_MODULES=<Core,Gui,...> -P NeededLibraries.cmake
#
# The libraries a program needs (the NEEDED entries of its dynamic section) are
# loaded with it, before its first line runs. The editor needs Qt Core, Gui and
# Widgets alone: it loads neither Qt Network (the one-instance rule speaks to its
# socket with the system's calls) nor Qt Print Support (printing is a module
# loaded on the first print). The script tool needs Qt Core alone.
cmake_minimum_required(VERSION 3.25)
foreach(_variable READELF BINARY QT_MODULES)
    if(NOT ${_variable})
        message(FATAL_ERROR "NeededLibraries.cmake: ${_variable} is not given")
    endif()
endforeach()
string(REPLACE "," ";" _allowed "${QT_MODULES}")
get_filename_component(_program "${BINARY}" NAME)

execute_process(COMMAND "${READELF}" --dynamic --wide "${BINARY}"
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _error)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "Cannot read the dynamic section of ${BINARY}:\n${_error}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" _entries "${_output}")
set(_needed "")
foreach(_entry IN LISTS _entries)
    string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" _library "${_entry}")
    list(APPEND _needed "${_library}")
endforeach()

set(_qt "")
set(_faults "")
foreach(_library IN LISTS _needed)
    if(_library MATCHES "^libQt6([A-Za-z0-9]+)\\.so")
        list(APPEND _qt ${CMAKE_MATCH_1})
        if(NOT CMAKE_MATCH_1 IN_LIST _allowed)
            list(APPEND _faults "${_program} needs ${_library} (Qt ${CMAKE_MATCH_1})")
        endif()
    endif()
endforeach()
# A program of this project needs Qt Core at least: a dynamic section read without
# it was not read as it should be, and would pass anything.
if(NOT "Core" IN_LIST _qt)
    message(FATAL_ERROR "The dynamic section of ${BINARY} names no libQt6Core; read as:\n${_output}")
endif()
list(JOIN _allowed ", " _allowed_text)
if(_faults)
    list(JOIN _faults "\n  " _text)
    message(FATAL_ERROR "${_program} loads at its start a Qt library it may not load (Qt ${_allowed_text} "
                        "alone):\n  ${_text}")
endif()
list(JOIN _qt ", " _qt_text)
message(STATUS "${_program} needs Qt ${_qt_text} (of Qt ${_allowed_text})")
