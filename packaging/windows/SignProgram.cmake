# Run by CPack once the package's files are gathered, before it packs them: signs the program
# there, so that the zip and the installer carry the signed one.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/gartenzaun.exe)
if(NOT programs)
    message(FATAL_ERROR "No gartenzaun.exe to sign in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
    execute_process(COMMAND ${CPACK_GARTENZAUN_SIGN} ${program} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${program} could not be signed")
    endif()
endforeach()
