# Holds docs/platform.md to platform/: every mend's source has an entry there, with what it works
# around, where it was seen, how it is bound, its guarding test and its verdict, and every
# platform/ file the inventory names is there. A mend added without an entry, or an entry left
# behind by a mend that went, fails.
# Usage: cmake -DSOURCE=<the source tree's top folder> -P platform-inventory.cmake

file(READ "${SOURCE}/docs/platform.md" inventory)
file(GLOB sources RELATIVE "${SOURCE}" "${SOURCE}/platform/*.cpp")
set(failures "")

foreach(source ${sources})
    string(FIND "${inventory}" "\n## ${source}\n" at)
    if(at EQUAL -1)
        string(APPEND failures "\n  ${source} has no entry (## ${source})")
        continue()
    endif()
    # The entry runs to the next heading.
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${inventory}" ${at} -1 entry)
    string(FIND "${entry}" "\n## " next)
    if(NOT next EQUAL -1)
        string(SUBSTRING "${entry}" 0 ${next} entry)
    endif()
    foreach(field What Seen Bound Guard Verdict)
        string(FIND "${entry}" "\n- ${field}: " found)
        if(found EQUAL -1)
            string(APPEND failures "\n  the entry of ${source} says no \"- ${field}:\"")
        endif()
    endforeach()
endforeach()

string(REGEX MATCHALL "platform/[A-Za-z0-9_]+\\.(cpp|h)" named "${inventory}")
list(REMOVE_DUPLICATES named)
foreach(file ${named})
    if(NOT EXISTS "${SOURCE}/${file}")
        string(APPEND failures "\n  ${file} is named but not there")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "docs/platform.md does not match platform/:${failures}")
endif()
list(LENGTH sources count)
message(STATUS "docs/platform.md lists the ${count} sources of platform/")
