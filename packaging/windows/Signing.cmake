# Read by CPack as it makes each package: where GARTENZAUN_SIGNING_CERT names a code-signing
# certificate, the program in the packages, the installer and its uninstaller are signed with it
# (packaging/windows/sign.sh); where it names none, the files go unsigned.
if(NOT "$ENV{GARTENZAUN_SIGNING_CERT}" STREQUAL "")
    if(NOT EXISTS "$ENV{GARTENZAUN_SIGNING_CERT}")
        message(FATAL_ERROR "GARTENZAUN_SIGNING_CERT names no file: $ENV{GARTENZAUN_SIGNING_CERT}")
    endif()
    set(CPACK_GARTENZAUN_SIGN "${CPACK_GARTENZAUN_SIGN_SCRIPT}")
    list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CPACK_GARTENZAUN_SIGNING_DIR}/SignProgram.cmake)
endif()
