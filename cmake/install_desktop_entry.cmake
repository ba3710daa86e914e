# Installs the menu entry with Exec= naming the installed program by its full
# path, whatever the prefix: KWin offers its fake input only to the program
# whose entry names its real executable. Run at install time, when
# CMAKE_INSTALL_PREFIX is the one really used (CPack's /usr included).
file(READ "${ZVL_DESKTOP_SOURCE}" entrada)
string(REPLACE "Exec=/usr/bin/zvl" "Exec=${CMAKE_INSTALL_PREFIX}/${ZVL_BINDIR}/zvl" entrada "${entrada}")
set(destino "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZVL_DATADIR}/applications")
file(MAKE_DIRECTORY "${destino}")
file(WRITE "${destino}/zvl.desktop" "${entrada}")
message(STATUS "Installing: ${destino}/zvl.desktop")
