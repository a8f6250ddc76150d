# Fails when a source file includes a header that its layer, or its room, may not
# use.
#
#   cmake -DSOURCE_DIR=<repo>/src -DQT_INCLUDE_DIR=<Qt's include folder> -P LayerCheck.cmake
#
# Every .h and .cpp file under SOURCE_DIR is read, in every subfolder. A project
# header is included by its path from SOURCE_DIR ("config/ChannelValidation.h",
# "framework/editing/UndoHistory.h"), in quotes or in angle brackets, never by its
# bare name nor through "." or "..", so that the layer shows at every include. A
# header's name is unique in the whole tree.
#
# The layers in order; each may include headers of its own folder, at any depth,
# and of the folders before it. A layer whose folder does not exist (yet) is
# skipped. A layer with rooms keeps every file in one of its rooms, which have an
# order of their own: a room may include the rooms before it and itself, and the
# layers before its layer.
#
# The script tool (cli) stands beside the order: it may include core, model and
# config alone. The printing module, a target of its own loaded by desktop on the
# first print, includes its interface in desktop/printing alone.
#
# The layers that link Qt Core alone include no header of another Qt module (QtGui,
# QtWidgets, QtPrintSupport, QtNetwork, ...). A header is another module's when it
# is named through that module's folder (<QtGui/qcolor.h>, <QtWidgets>) or when
# that folder under QT_INCLUDE_DIR holds it (<QColor>, <qcolor.h>).
cmake_minimum_required(VERSION 3.25)
set(_layers core model config desktop attributegrid framework channels app)
set(_rooms_framework editing document commands printing help window)
# Folders beside the order, each with the folders it may include (and its own).
set(_beside cli)
set(_allowed_cli core model config cli)
# Files that a target of their own builds, each with the folders it may include.
set(_apart desktop/printing/PrintSupportModule.cpp)
set(_allowed_desktop/printing/PrintSupportModule.cpp desktop/printing)
set(_core_only core model config cli)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR must name the folder of the layers, not '${SOURCE_DIR}'")
endif()
if(NOT IS_DIRECTORY "${QT_INCLUDE_DIR}/QtCore")
    message(FATAL_ERROR "QT_INCLUDE_DIR must name Qt's include folder (the one holding QtCore), not '${QT_INCLUDE_DIR}'")
endif()

# Qt's modules other than Qt Core, by their include folders.
file(GLOB _entries RELATIVE "${QT_INCLUDE_DIR}" LIST_DIRECTORIES true "${QT_INCLUDE_DIR}/Qt*")
set(_qt_modules "")
foreach(_entry IN LISTS _entries)
    if(IS_DIRECTORY "${QT_INCLUDE_DIR}/${_entry}" AND NOT _entry STREQUAL "QtCore")
        list(APPEND _qt_modules ${_entry})
    endif()
endforeach()

# What each layer and room may include: the folders before it, and its own.
set(_before "")
foreach(_layer IN LISTS _layers)
    if(DEFINED _rooms_${_layer})
        set(_rooms_before "")
        foreach(_room IN LISTS _rooms_${_layer})
            list(APPEND _rooms_before ${_layer}/${_room})
            set(_allowed_${_layer}/${_room} ${_before} ${_rooms_before})
        endforeach()
        # A file in no room is a fault of its own; below the layer it may go.
        set(_allowed_${_layer} ${_before})
    else()
        set(_allowed_${_layer} ${_before} ${_layer})
    endif()
    list(APPEND _before ${_layer})
endforeach()
set(_folders ${_layers} ${_beside})

# The unit a path (from SOURCE_DIR) belongs to: a file built apart, a layer's
# room, a layer or a folder beside the layers; "" when it lies in none.
function(zez_unit path result)
    set(_unit "")
    if(path IN_LIST _apart)
        set(_unit "${path}")
    elseif(path MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST _folders)
        set(_unit ${CMAKE_MATCH_1})
        if(DEFINED _rooms_${_unit} AND path MATCHES "^${_unit}/([^/]+)/")
            if(CMAKE_MATCH_1 IN_LIST _rooms_${_unit})
                set(_unit "${_unit}/${CMAKE_MATCH_1}")
            endif()
        endif()
    endif()
    set(${result} "${_unit}" PARENT_SCOPE)
endfunction()

# The Qt module other than Qt Core that a header of an angle-bracket include
# belongs to, or "" when it is none.
function(zez_other_qt_module name result)
    set(_module "")
    if(name MATCHES "^([^/]+)/")
        if(CMAKE_MATCH_1 IN_LIST _qt_modules)
            set(_module ${CMAKE_MATCH_1})
        endif()
    else()
        foreach(_candidate IN LISTS _qt_modules)
            if(EXISTS "${QT_INCLUDE_DIR}/${_candidate}/${name}")
                set(_module ${_candidate})
                break()
            endif()
        endforeach()
    endif()
    set(${result} "${_module}" PARENT_SCOPE)
endfunction()

# Every source file, where it stands, and the path of each header by its name.
file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT _files)
set(_faults "")
set(_present "")
foreach(_file IN LISTS _files)
    zez_unit("${_file}" _unit)
    if(_unit STREQUAL "")
        list(APPEND _faults "${_file} stands in no layer")
    elseif(DEFINED _rooms_${_unit})
        list(JOIN _rooms_${_unit} ", " _room_text)
        list(APPEND _faults "${_file} stands in no room of ${_unit} (${_room_text})")
    endif()
    if(_file MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 IN_LIST _present)
        list(APPEND _present ${CMAKE_MATCH_1})
    endif()
    if(_file MATCHES "\\.h$")
        get_filename_component(_header "${_file}" NAME)
        if(DEFINED _path_${_header})
            zez_unit("${_path_${_header}}" _first)
            list(APPEND _faults "${_header} stands in both ${_first} and ${_unit}")
        endif()
        set(_path_${_header} "${_file}")
    endif()
endforeach()

foreach(_file IN LISTS _files)
    zez_unit("${_file}" _unit)
    set(_top "")
    if(_file MATCHES "^([^/]+)/")
        set(_top ${CMAKE_MATCH_1})
    endif()
    file(STRINGS "${SOURCE_DIR}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*" "\\1" _open "${_line}")
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*" "\\2" _name "${_line}")
        if(_open STREQUAL "<")
            set(_shown "<${_name}>")
        else()
            set(_shown "\"${_name}\"")
        endif()
        if(_name MATCHES "(^|/)\\.\\.?/")
            list(APPEND _faults "${_file} includes ${_shown} through a relative path")
        elseif(_name MATCHES "^([^/]+)/.")
            if(CMAKE_MATCH_1 IN_LIST _folders)
                zez_unit("${_name}" _owner)
                # A header the build writes from a template (X.h.in) stands where
                # its template stands.
                if((NOT EXISTS "${SOURCE_DIR}/${_name}" AND NOT EXISTS "${SOURCE_DIR}/${_name}.in")
                   OR IS_DIRECTORY "${SOURCE_DIR}/${_name}")
                    list(APPEND _faults "${_file} includes ${_shown}, which no layer holds")
                else()
                    set(_fits FALSE)
                    foreach(_allowed IN LISTS _allowed_${_unit})
                        if(_name MATCHES "^${_allowed}/")
                            set(_fits TRUE)
                        endif()
                    endforeach()
                    if(NOT _fits)
                        list(APPEND _faults "${_file} (${_unit}) includes ${_shown} of ${_owner}")
                    endif()
                endif()
            elseif(_open STREQUAL "\"")
                list(APPEND _faults "${_file} includes ${_shown}, which no layer holds")
            endif()
        elseif(_name MATCHES "\\.moc$" AND _open STREQUAL "\"")
            # generated by moc beside the source
        elseif(DEFINED _path_${_name})
            list(APPEND _faults "${_file} includes ${_shown} by its bare name, not as \"${_path_${_name}}\"")
        elseif(_open STREQUAL "\"")
            list(APPEND _faults "${_file} includes ${_shown}, which no layer holds")
        endif()
        if(_open STREQUAL "<" AND _top IN_LIST _core_only)
            zez_other_qt_module("${_name}" _module)
            if(_module)
                list(APPEND _faults "${_file} (${_top}, Qt Core only) includes ${_shown} of ${_module}")
            endif()
        endif()
    endforeach()
endforeach()

list(JOIN _layers " <- " _order)
list(JOIN _rooms_framework " <- " _room_order)
if(_faults)
    list(REMOVE_DUPLICATES _faults)
    list(JOIN _faults "\n  " _text)
    list(JOIN _core_only ", " _core_text)
    message(FATAL_ERROR "Layer order broken (${_order}; in framework ${_room_order}; "
                        "${_core_text} link Qt Core alone):\n  ${_text}")
endif()
list(LENGTH _present _count)
list(LENGTH _files _file_count)
message(STATUS "Layer order holds in all ${_file_count} files of ${_count} folders (${_order}; "
               "in framework ${_room_order})")
