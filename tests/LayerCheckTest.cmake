# Runs LayerCheck.cmake on small source trees of its own: one that keeps the rules
# must pass, and each tree with one forbidden include must fail with that include
# named, so that the check cannot pass everything unnoticed.
#
#   cmake -DLAYER_CHECK=<tests/LayerCheck.cmake> -DQT_INCLUDE_DIR=<Qt's include folder>
#         -DWORK_DIR=<scratch folder> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

# A tree that keeps the rules: core and model use Qt Core alone, desktop above them
# uses Qt Gui and Qt Widgets, and the config layer has no folder yet.
set(_base "${WORK_DIR}/base")
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${_base}/core/Text.h" "#pragma once\n#include <QString>\n#include <QtCore/qstringlist.h>\n")
file(WRITE "${_base}/core/Text.cpp" "#include \"Text.h\"\n#include <QtCore>\n#include <sys/stat.h>\n#include \"Text.moc\"\n")
file(WRITE "${_base}/model/Record.h" "#pragma once\n#include <Text.h>\n#include <array>\n")
file(WRITE "${_base}/desktop/Screen.h" "#pragma once\n#include \"Record.h\"\n#include <QColor>\n#include <QtWidgets/QWidget>\n")
file(WRITE "${_base}/desktop/Screen.cpp" "#include \"Screen.h\"\n#include <QPrinter>\n#include <QLocalSocket>\n")
file(WRITE "${_base}/desktop/Place.h.in" "#pragma once\n#define PLACE \"@PLACE@\"\n")
file(WRITE "${_base}/app/main.cpp" "#include \"Screen.h\"\n#include \"Text.h\"\n#include \"Place.h\"\n")

set(_failures "")
set(_count 0)

# Adds the line to the file of a copy of the base tree (creating the file if need
# be) and runs the check on it; `expected` is the fault the check must name, or
# empty when the tree must pass.
function(zez_layer_case name file line expected)
    set(_tree "${WORK_DIR}/${name}")
    file(COPY "${_base}/" DESTINATION "${_tree}")
    if(file)
        file(APPEND "${_tree}/${file}" "${line}\n")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${_tree}" "-DQT_INCLUDE_DIR=${QT_INCLUDE_DIR}"
                            -P "${LAYER_CHECK}"
                    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(expected STREQUAL "")
        if(NOT _result EQUAL 0)
            set(_fault "${name}: the check refused a tree that keeps the rules:\n${_output}")
        endif()
    elseif(_result EQUAL 0)
        set(_fault "${name}: the check passed ${file} with ${line}")
    else()
        string(FIND "${_output}" "${expected}" _at)
        if(_at LESS 0)
            set(_fault "${name}: the check failed without naming '${expected}':\n${_output}")
        endif()
    endif()
    if(_fault)
        set(_failures "${_failures}${_fault}\n" PARENT_SCOPE)
    endif()
    math(EXPR _next "${_count} + 1")
    set(_count ${_next} PARENT_SCOPE)
endfunction()

#               name            file               line                            fault named
zez_layer_case(keeps_rules      ""                 ""                              "")
zez_layer_case(config_present   config/Rule.cpp    "#include \"Record.h\""         "")
zez_layer_case(upper_quoted     model/Record.h     "#include \"Screen.h\""         "model/Record.h (model) includes \"Screen.h\" of desktop")
zez_layer_case(upper_angle      core/Text.cpp      "#include <Record.h>"           "core/Text.cpp (core) includes <Record.h> of model")
zez_layer_case(config_up        config/Rule.h      "#include <Screen.h>"           "config/Rule.h (config) includes <Screen.h> of desktop")
zez_layer_case(folder_quoted    desktop/Screen.cpp "#include \"../core/Text.h\""   "desktop/Screen.cpp includes \"../core/Text.h\" through a folder")
zez_layer_case(folder_angle     app/main.cpp       "#include <core/Text.h>"        "app/main.cpp includes <core/Text.h> through a folder")
zez_layer_case(generated_up    core/Text.cpp      "#include \"Place.h\""          "core/Text.cpp (core) includes \"Place.h\" of desktop")
zez_layer_case(unknown          core/Text.cpp      "#include \"Nowhere.h\""        "core/Text.cpp includes \"Nowhere.h\", which no layer holds")
zez_layer_case(twice            desktop/Text.h     "#pragma once"                  "Text.h stands in both core and desktop")
zez_layer_case(gui_class        core/Text.cpp      "#include <QColor>"             "core/Text.cpp (core, Qt Core only) includes <QColor> of QtGui")
zez_layer_case(gui_lower        core/Text.h        "#include <qguiapplication.h>"  "includes <qguiapplication.h> of QtGui")
zez_layer_case(gui_module       model/Record.h     "#include <QtGui>"              "model/Record.h (model, Qt Core only) includes <QtGui> of QtGui")
zez_layer_case(widgets_path     model/Record.h     "#include <QtWidgets/qwidget.h>" "includes <QtWidgets/qwidget.h> of QtWidgets")
zez_layer_case(print_class      config/Rule.cpp    "#include <QPrinter>"           "config/Rule.cpp (config, Qt Core only) includes <QPrinter> of QtPrintSupport")
zez_layer_case(network_class    core/Text.cpp      "#include <QLocalServer>"       "includes <QLocalServer> of QtNetwork")
zez_layer_case(cli_below        cli/Tool.cpp       "#include \"Record.h\""         "")
zez_layer_case(cli_up           cli/Tool.cpp       "#include \"Screen.h\""         "cli/Tool.cpp (cli) includes \"Screen.h\" of desktop")
zez_layer_case(cli_gui          cli/Tool.cpp       "#include <QColor>"             "cli/Tool.cpp (cli, Qt Core only) includes <QColor> of QtGui")

if(_failures)
    message(FATAL_ERROR "The layer check let through what it must refuse:\n${_failures}")
endif()
message(STATUS "The layer check judged all ${_count} trees right")
