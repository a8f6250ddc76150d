# Installs the build into an empty prefix and checks that a desktop finds the
# program there: the program runs, the desktop entry passes desktop-file-validate
# and starts a program that was installed, the icon it names is in the hicolor
# theme at 16, 32 and 48 pixels (each image of its size) and as a scalable image,
# the help page lies where the program's Prod: folder is, and the script tool
# runs, beside its manual page and bash completion.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DVALIDATE=<desktop-file-validate> -P InstallCheck.cmake

set(_failures "")
macro(fail message)
    list(APPEND _failures "${message}")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${_rc}):\n${_out}${_err}")
endif()

# The program.
set(_program "${PREFIX}/bin/zaderadododar-ezaz")
if(NOT EXISTS "${_program}")
    fail("the program is not installed as bin/zaderadododar-ezaz")
else()
    execute_process(COMMAND "${_program}" --version RESULT_VARIABLE _rc OUTPUT_VARIABLE _version)
    if(NOT _rc EQUAL 0 OR NOT _version MATCHES "^zaderadododar-ezaz ")
        fail("the installed program does not run: '${_version}' (${_rc})")
    endif()
endif()

# The script tool, its manual page and its bash completion.
set(_tool "${PREFIX}/bin/vezuzi")
if(NOT EXISTS "${_tool}")
    fail("the script tool is not installed as bin/vezuzi")
else()
    execute_process(COMMAND "${_tool}" --version RESULT_VARIABLE _rc OUTPUT_VARIABLE _version)
    if(NOT _rc EQUAL 0 OR NOT _version MATCHES "^vezuzi ")
        fail("the installed script tool does not run: '${_version}' (${_rc})")
    endif()
endif()
set(_manual "${PREFIX}/share/man/man1/vezuzi.1")
if(NOT EXISTS "${_manual}")
    fail("the manual page is not in share/man/man1")
else()
    file(READ "${_manual}" _text)
    foreach(_part "^\\.TH VEZUZI 1" "\\.SH EXIT STATUS" "\\.SH OPTIONS")
        if(NOT _text MATCHES "${_part}")
            fail("the manual page lacks ${_part}")
        endif()
    endforeach()
endif()
set(_completion "${PREFIX}/share/bash-completion/completions/vezuzi")
if(NOT EXISTS "${_completion}")
    fail("the bash completion is not in share/bash-completion/completions")
else()
    execute_process(COMMAND bash -n "${_completion}" RESULT_VARIABLE _rc ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
        fail("the bash completion is no bash script: ${_err}")
    endif()
endif()

# The help page, where Prod: points for a program in bin/.
if(NOT EXISTS "${PREFIX}/share/zaderadododar-ezaz/Prod/System/Zaderadododar Ezaz.Html")
    fail("the help page is not in share/zaderadododar-ezaz/Prod/System")
endif()

# The desktop entry.
set(_entry "${PREFIX}/share/applications/zaderadododar-ezaz.desktop")
if(NOT EXISTS "${_entry}")
    message(FATAL_ERROR "the desktop entry is not in share/applications: ${_failures}")
endif()
if(NOT VALIDATE)
    fail("desktop-file-validate was not found (Debian package desktop-file-utils)")
else()
    execute_process(COMMAND "${VALIDATE}" "${_entry}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
    # Errors fail it; so do warnings, which desktops may act on. Hints do not.
    if(NOT _rc EQUAL 0 OR "${_out}${_err}" MATCHES "(error|warning):")
        fail("desktop-file-validate: ${_out}${_err}")
    endif()
endif()

file(STRINGS "${_entry}" _icon REGEX "^Icon=")
file(STRINGS "${_entry}" _exec REGEX "^Exec=")
string(REGEX REPLACE "^Icon=" "" _icon "${_icon}")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" _exec "${_exec}")
if(NOT EXISTS "${PREFIX}/bin/${_exec}")
    fail("the entry starts '${_exec}', which is not in bin/")
endif()

# The icon it names, by size. A PNG's width and height stand at bytes 16 to 23.
foreach(_size 16 32 48)
    set(_png "${PREFIX}/share/icons/hicolor/${_size}x${_size}/apps/${_icon}.png")
    if(NOT EXISTS "${_png}")
        fail("no ${_size}x${_size} icon '${_icon}.png'")
        continue()
    endif()
    file(READ "${_png}" _header LIMIT 24 HEX)
    string(SUBSTRING "${_header}" 32 8 _width)
    string(SUBSTRING "${_header}" 40 8 _height)
    math(EXPR _width "0x${_width}")
    math(EXPR _height "0x${_height}")
    if(NOT _width EQUAL _size OR NOT _height EQUAL _size)
        fail("the ${_size}x${_size} icon is ${_width}x${_height}")
    endif()
endforeach()
set(_svg "${PREFIX}/share/icons/hicolor/scalable/apps/${_icon}.svg")
if(NOT EXISTS "${_svg}")
    fail("no scalable icon '${_icon}.svg'")
else()
    file(READ "${_svg}" _text)
    if(NOT _text MATCHES "<svg")
        fail("the scalable icon is no SVG image")
    endif()
endif()

if(_failures)
    list(JOIN _failures "\n  " _text)
    message(FATAL_ERROR "The installation is incomplete:\n  ${_text}")
endif()
message(STATUS "Installed into ${PREFIX}: program, desktop entry, icon (16, 32, 48, scalable), help page, "
               "script tool with manual page and bash completion")
