# The Windows download, made by the default build beside the program:
# rilo_mj-<version>-win64.zip with the program, the README and the licence at
# the top of the archive, packed the same way on every machine
# (cmake/ReleaseFiles.cmake); and SHA256SUMS of it.
if(NOT TARGET rilo_mj)
    return()
endif()

set(RILO_WIN64_ZIP "${PROJECT_BINARY_DIR}/rilo_mj-${PROJECT_VERSION}-win64.zip")
rilo_add_release_zip(win64_zip "${RILO_WIN64_ZIP}"
    PATHS "$<TARGET_FILE:rilo_mj>" "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
    DEPENDS rilo_mj)
rilo_add_sha256sums(win64_sha256sums "${RILO_WIN64_ZIP}" DEPENDS win64_zip)
