# Runs at install time, when the prefix is known (cmake --install --prefix can
# change it after configuring): writes the desktop entry so that it starts the
# executable of the folder installed into and shows its icon from there. The
# program keeps its register beside the executable, so the entry must name
# that very copy rather than rely on PATH or the icon theme.
#
# A system installation (ADRESS_DESKTOP_BY_NAME) keeps its register in the
# user's folder and its program on PATH, its icon in the system's theme: its
# entry names both by name, as a desktop expects of a system's programs.
#
# Set by the install rule: ADRESS_DESKTOP_TEMPLATE, ADRESS_BINDIR, ADRESS_ICONDIR,
# ADRESS_APPLICATIONSDIR (each relative to the prefix, or absolute),
# ADRESS_DESKTOP_BY_NAME.

function(adress_full_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

# A value of the desktop entry's string type: a backslash is written doubled.
function(adress_desktop_string out text)
    if(text MATCHES "[\n\r\t]")
        message(FATAL_ERROR "A desktop entry cannot name the path \"${text}\"")
    endif()
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The program as the Exec key's one argument: in double quotes, with ", `, $
# and \ escaped inside them and % doubled, then escaped as a string. (GLib's
# launcher refuses a program path with a % in it all the same.)
function(adress_desktop_exec out path)
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${path}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    adress_desktop_string(quoted "\"${quoted}\"")
    set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

adress_full_path(bindir "${ADRESS_BINDIR}")
adress_full_path(icondir "${ADRESS_ICONDIR}")
adress_full_path(applicationsdir "${ADRESS_APPLICATIONSDIR}")

if(ADRESS_DESKTOP_BY_NAME)
    set(ADRESS_EXEC adressregister)
    set(ADRESS_TRYEXEC adressregister)
    set(ADRESS_ICON adressregister)
else()
    adress_desktop_exec(ADRESS_EXEC "${bindir}/adressregister")
    adress_desktop_string(ADRESS_TRYEXEC "${bindir}/adressregister")
    adress_desktop_string(ADRESS_ICON "${icondir}/adressregister.svg")
endif()

set(entry "$ENV{DESTDIR}${applicationsdir}/adressregister.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${ADRESS_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
