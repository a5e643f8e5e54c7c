# Writes SHA256SUMS beside the release files, one line "<hash>  <name>" per
# file, as sha256sum writes it and `sha256sum -c` and the Windows commands of
# docs/releasing.md read it. Two ways in:
#
#   cmake -DFILES="a.zip|b.zip" -P Sha256Sums.cmake   (rilo_add_sha256sums)
#   CPACK_POST_BUILD_SCRIPTS                         (the packages CPack made)
if(DEFINED CPACK_PACKAGE_FILES)
    # CPack copies them into CPACK_PACKAGE_DIRECTORY once this has run.
    set(files ${CPACK_PACKAGE_FILES})
    set(destination "${CPACK_PACKAGE_DIRECTORY}")
else()
    string(REPLACE "|" ";" files "${FILES}")
endif()
if(NOT files)
    message(FATAL_ERROR "SHA256SUMS of no file")
endif()

set(sums "")
unset(folder)
foreach(file IN LISTS files)
    get_filename_component(file_folder "${file}" DIRECTORY)
    if(DEFINED folder AND NOT file_folder STREQUAL folder)
        message(FATAL_ERROR "SHA256SUMS lists the files of one folder: ${file}")
    endif()
    set(folder "${file_folder}")
    file(SHA256 "${file}" hash)
    get_filename_component(name "${file}" NAME)
    string(APPEND sums "${hash}  ${name}\n")
endforeach()
if(NOT DEFINED destination)
    set(destination "${folder}")
endif()
file(WRITE "${destination}/SHA256SUMS" "${sums}")
message(STATUS "Wrote ${destination}/SHA256SUMS")
