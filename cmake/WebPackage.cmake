# The web download: rilo_mj-<version>-web.zip beside the page, with every file
# of the program at the top of the archive, which any static host serves as
# it is, and the licence; packed byte for byte the same by every build, with
# SHA256SUMS beside it. The files are those rilo_mj-files.txt lists, since
# some carry a hash in their names.
set(RILO_WEB_ZIP "${PROJECT_BINARY_DIR}/rilo_mj-${PROJECT_VERSION}-web.zip")
rilo_add_release_zip(web_zip "${RILO_WEB_ZIP}"
    PATHS "@${RILO_WEB_FILE_LIST}" "${PROJECT_SOURCE_DIR}/LICENSE"
    DEPENDS web_site)
rilo_add_sha256sums(web_sha256sums "${RILO_WEB_ZIP}" DEPENDS web_zip)
