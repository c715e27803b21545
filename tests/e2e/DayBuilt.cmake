# Plays the day script with its "#bridge" lines switched on: the scenes this build has,
# joined where the others will be. DAY is the day script, SCRIPT where the played copy
# goes (outside WORK, which RunRunner empties); the rest as for RunRunner.cmake.
file(READ ${DAY} text)
string(REGEX REPLACE "(^|\n)#bridge " "\\1" text "${text}")
file(WRITE ${SCRIPT} "${text}")
include(${CMAKE_CURRENT_LIST_DIR}/RunRunner.cmake)
