# Runs the dawnmeadow command once and checks what it did.
#   EXE           the command
#   ARGS          its arguments, separated by '|'
#   WORK          a folder to run in, emptied first
#   STATUS        the exit status expected
#   STDOUT_REGEX  optional: standard output must match
#   STDERR_REGEX  optional: standard error must match
#   EVENTS        optional: the event log file (relative to WORK)
#   EXPECT        optional: a file of lines that must appear in the event log, in this order
#   NO_EVENTS     optional: the event log must not have been written
#   FILES         optional: files (relative to WORK, separated by '|') that must exist
#   DIRS          optional: folders (relative to WORK, separated by '|') made before the run
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DEFINED DIRS)
    string(REPLACE "|" ";" dirs "${DIRS}")
    foreach(d IN LISTS dirs)
        file(MAKE_DIRECTORY ${WORK}/${d})
    endforeach()
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${EXE} ${args} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message(STATUS "stdout:\n${out}")
message(STATUS "stderr:\n${err}")
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
    message(FATAL_ERROR "standard output does not match ${STDOUT_REGEX}")
endif()
if(DEFINED STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
    message(FATAL_ERROR "standard error does not match ${STDERR_REGEX}")
endif()
if(NO_EVENTS AND EXISTS ${WORK}/${EVENTS})
    message(FATAL_ERROR "the event log was written although nothing should have run")
endif()
if(DEFINED EXPECT)
    file(READ ${WORK}/${EVENTS} log)
    message(STATUS "events:\n${log}")
    file(STRINGS ${EXPECT} wanted)
    set(rest "${log}")
    foreach(line IN LISTS wanted)
        string(FIND "${rest}" "${line}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the event log lacks, at this point, the line\n${line}")
        endif()
        string(LENGTH "${line}\n" n)
        math(EXPR at "${at} + ${n}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
    endforeach()
endif()
if(DEFINED FILES)
    string(REPLACE "|" ";" files "${FILES}")
    foreach(f IN LISTS files)
        if(NOT EXISTS ${WORK}/${f})
            message(FATAL_ERROR "${f} was not written")
        endif()
    endforeach()
endif()
