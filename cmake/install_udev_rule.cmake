# Installs the udev rule that gives the user at the seat access to
# /dev/uinput. udev reads rules only from the system's own folders, so the
# rule goes to /usr/lib/udev/rules.d whatever the prefix. A user who is not
# root, installing into a folder of their own (~/.local), cannot write
# there: the program installs without the rule and drives the pointer the
# desktop's own way, and the message says how root adds it. A package build
# (DESTDIR set) always takes it.
execute_process(COMMAND id -u OUTPUT_VARIABLE usuario OUTPUT_STRIP_TRAILING_WHITESPACE)
if("$ENV{DESTDIR}" STREQUAL "" AND NOT usuario STREQUAL "0")
  message(STATUS "Not installed (only root can): the udev rule for /dev/uinput; to add it: "
                 "sudo install -m 644 ${ZVL_UDEV_RULE} /usr/lib/udev/rules.d/")
else()
  file(INSTALL DESTINATION "/usr/lib/udev/rules.d" TYPE FILE FILES "${ZVL_UDEV_RULE}")
endif()
