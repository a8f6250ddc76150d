# Runs LayerCheck.cmake on small source trees of its own: one that keeps the rules
# must pass, and each tree with one forbidden include must fail with that include
# named, so that the check cannot pass everything unnoticed.
#
#   cmake -DLAYER_CHECK=<tests/LayerCheck.cmake> -DQT_INCLUDE_DIR=<Qt's include folder>
#         -DWORK_DIR=<scratch folder> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

# A tree that keeps the rules: core and model use Qt Core alone, desktop above them
# uses Qt Gui and Qt Widgets and has a subfolder with the printing module, the
# framework's rooms each include the rooms before them, and the config layer has
# no folder yet.
set(_base "${WORK_DIR}/base")
file(REMOVE_RECURSE "${WORK_DIR}")
function(zez_base_file path)
    list(JOIN ARGN "\n" _lines)
    file(WRITE "${_base}/${path}" "${_lines}\n")
endfunction()
zez_base_file(core/Text.h "#pragma once" "#include <QString>" "#include <QtCore/qstringlist.h>")
zez_base_file(core/Text.cpp "#include \"core/Text.h\"" "#include <QtCore>" "#include <sys/stat.h>"
              "#include \"Text.moc\"")
zez_base_file(model/Record.h "#pragma once" "#include <core/Text.h>" "#include <array>")
zez_base_file(desktop/Screen.h "#pragma once" "#include \"model/Record.h\"" "#include <QColor>"
              "#include <QtWidgets/QWidget>")
zez_base_file(desktop/Screen.cpp "#include \"desktop/Screen.h\"" "#include <QLocalSocket>")
zez_base_file(desktop/printing/PrintSupport.h "#pragma once" "#include <QString>")
zez_base_file(desktop/printing/Printer.cpp "#include \"desktop/Screen.h\""
              "#include \"desktop/printing/PrintSupport.h\"")
zez_base_file(desktop/printing/PrintSupportModule.cpp "#include \"desktop/printing/PrintSupport.h\""
              "#include <QPrinter>")
zez_base_file(framework/editing/Edit.h "#pragma once" "#include \"desktop/Screen.h\"")
zez_base_file(framework/document/Doc.h "#pragma once" "#include \"framework/editing/Edit.h\"")
zez_base_file(framework/window/Window.h "#pragma once" "#include \"framework/document/Doc.h\""
              "#include \"framework/editing/Edit.h\"" "#include \"desktop/printing/PrintSupport.h\"")
zez_base_file(channels/Tool.h "#pragma once" "#include \"framework/window/Window.h\"")
zez_base_file(desktop/Place.h.in "#pragma once" "#define PLACE \"@PLACE@\"")
zez_base_file(app/main.cpp "#include \"channels/Tool.h\"" "#include \"core/Text.h\"" "#include \"desktop/Place.h\"")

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

# The layers' order, in quotes and in angle brackets, at any depth of a folder.
#               name            file                         line                                  fault named
zez_layer_case(keeps_rules      ""                           ""                                    "")
zez_layer_case(config_present   config/Rule.cpp              "#include \"model/Record.h\""         "")
zez_layer_case(upper_quoted     model/Record.h               "#include \"desktop/Screen.h\""       "model/Record.h (model) includes \"desktop/Screen.h\" of desktop")
zez_layer_case(upper_angle      core/Text.cpp                "#include <model/Record.h>"           "core/Text.cpp (core) includes <model/Record.h> of model")
zez_layer_case(config_up        config/Rule.h                "#include <desktop/Screen.h>"         "config/Rule.h (config) includes <desktop/Screen.h> of desktop")
zez_layer_case(subfolder_up     desktop/printing/Printer.cpp "#include \"framework/editing/Edit.h\"" "desktop/printing/Printer.cpp (desktop) includes \"framework/editing/Edit.h\" of framework/editing")
zez_layer_case(room_up          framework/window/Window.cpp  "#include \"channels/Tool.h\""       "framework/window/Window.cpp (framework/window) includes \"channels/Tool.h\" of channels")
zez_layer_case(deep_up          config/rules/deep/Rule.cpp   "#include \"desktop/Screen.h\""       "config/rules/deep/Rule.cpp (config) includes \"desktop/Screen.h\" of desktop")
zez_layer_case(stray_folder     widgets/Widget.cpp           "#include \"core/Text.h\""            "widgets/Widget.cpp stands in no layer")
# A project header by its path from the source folder, never by its bare name or
# through "." and "..", and only one header of a name.
zez_layer_case(bare_quoted      app/main.cpp                 "#include \"Text.h\""                 "app/main.cpp includes \"Text.h\" by its bare name, not as \"core/Text.h\"")
zez_layer_case(bare_angle       desktop/Screen.cpp           "#include <Record.h>"                 "desktop/Screen.cpp includes <Record.h> by its bare name, not as \"model/Record.h\"")
zez_layer_case(bare_in_folder   desktop/printing/Printer.cpp "#include \"PrintSupport.h\""         "desktop/printing/Printer.cpp includes \"PrintSupport.h\" by its bare name")
zez_layer_case(relative_quoted  desktop/Screen.cpp           "#include \"../core/Text.h\""         "desktop/Screen.cpp includes \"../core/Text.h\" through a relative path")
zez_layer_case(relative_angle   app/main.cpp                 "#include <./core/Text.h>"            "app/main.cpp includes <./core/Text.h> through a relative path")
zez_layer_case(relative_inside  app/main.cpp                 "#include \"core/../model/Record.h\"" "app/main.cpp includes \"core/../model/Record.h\" through a relative path")
zez_layer_case(generated_up     core/Text.cpp                "#include \"desktop/Place.h\""       "core/Text.cpp (core) includes \"desktop/Place.h\" of desktop")
zez_layer_case(unknown          core/Text.cpp                "#include \"Nowhere.h\""              "core/Text.cpp includes \"Nowhere.h\", which no layer holds")
zez_layer_case(unknown_path     core/Text.cpp                "#include \"core/Nowhere.h\""         "core/Text.cpp includes \"core/Nowhere.h\", which no layer holds")
zez_layer_case(twice            desktop/Text.h               "#pragma once"                        "Text.h stands in both core and desktop")
zez_layer_case(twice_in_rooms   framework/window/Edit.h      "#pragma once"                        "Edit.h stands in both framework/editing and framework/window")
# The framework's rooms: each includes the rooms before it and itself, and every
# file stands in a room.
zez_layer_case(room_later       framework/editing/Edit.h     "#include \"framework/document/Doc.h\"" "framework/editing/Edit.h (framework/editing) includes \"framework/document/Doc.h\" of framework/document")
zez_layer_case(room_last        framework/document/Doc.cpp   "#include <framework/window/Window.h>" "framework/document/Doc.cpp (framework/document) includes <framework/window/Window.h> of framework/window")
zez_layer_case(room_deep        framework/document/parts/Part.cpp "#include \"framework/window/Window.h\"" "framework/document/parts/Part.cpp (framework/document) includes \"framework/window/Window.h\" of framework/window")
zez_layer_case(room_from_below  desktop/Screen.cpp           "#include \"framework/editing/Edit.h\"" "desktop/Screen.cpp (desktop) includes \"framework/editing/Edit.h\" of framework/editing")
zez_layer_case(room_later_room  framework/commands/Find.cpp  "#include \"framework/window/Window.h\"" "framework/commands/Find.cpp (framework/commands) includes \"framework/window/Window.h\" of framework/window")
zez_layer_case(room_earlier     framework/help/Help.cpp      "#include \"framework/document/Doc.h\"" "")
zez_layer_case(no_room          framework/Loose.cpp          "#include \"core/Text.h\""            "framework/Loose.cpp stands in no room of framework")
zez_layer_case(unknown_room     framework/misc/Loose.h       "#pragma once"                        "framework/misc/Loose.h stands in no room of framework")
# The printing module, a target of its own, includes its interface alone.
zez_layer_case(module_desktop   desktop/printing/PrintSupportModule.cpp "#include \"desktop/Screen.h\"" "desktop/printing/PrintSupportModule.cpp (desktop/printing/PrintSupportModule.cpp) includes \"desktop/Screen.h\" of desktop")
zez_layer_case(module_core      desktop/printing/PrintSupportModule.cpp "#include \"core/Text.h\"" "includes \"core/Text.h\" of core")
# The layers that link Qt Core alone, at any depth.
zez_layer_case(gui_class        core/Text.cpp                "#include <QColor>"                   "core/Text.cpp (core, Qt Core only) includes <QColor> of QtGui")
zez_layer_case(gui_lower        core/Text.h                  "#include <qguiapplication.h>"        "includes <qguiapplication.h> of QtGui")
zez_layer_case(gui_module       model/Record.h               "#include <QtGui>"                    "model/Record.h (model, Qt Core only) includes <QtGui> of QtGui")
zez_layer_case(widgets_path     model/Record.h               "#include <QtWidgets/qwidget.h>"      "includes <QtWidgets/qwidget.h> of QtWidgets")
zez_layer_case(print_class      config/Rule.cpp              "#include <QPrinter>"                 "config/Rule.cpp (config, Qt Core only) includes <QPrinter> of QtPrintSupport")
zez_layer_case(network_class    core/Text.cpp                "#include <QLocalServer>"             "includes <QLocalServer> of QtNetwork")
zez_layer_case(gui_in_subfolder config/rules/Rule.cpp        "#include <QColor>"                   "config/rules/Rule.cpp (config, Qt Core only) includes <QColor> of QtGui")
# The script tool beside the order.
zez_layer_case(cli_below        cli/Tool.cpp                 "#include \"model/Record.h\""         "")
zez_layer_case(cli_up           cli/Tool.cpp                 "#include \"desktop/Screen.h\""       "cli/Tool.cpp (cli) includes \"desktop/Screen.h\" of desktop")
zez_layer_case(cli_gui          cli/Tool.cpp                 "#include <QColor>"                   "cli/Tool.cpp (cli, Qt Core only) includes <QColor> of QtGui")

if(_failures)
    message(FATAL_ERROR "The layer check let through what it must refuse:\n${_failures}")
endif()
message(STATUS "The layer check judged all ${_count} trees right")
