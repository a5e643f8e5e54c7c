# The web download: `cmake --build build-web --target web_zip` packs
# rilo_mj-<version>-web.zip with every file of the program at the top of the
# archive, which any static host serves as it is.
set(RILO_WEB_ZIP "${PROJECT_BINARY_DIR}/rilo_mj-${PROJECT_VERSION}-web.zip")
set(names)
foreach(file ${RILO_WEB_FILES})
    get_filename_component(name "${file}" NAME)
    list(APPEND names "${name}")
endforeach()
add_custom_command(
    OUTPUT "${RILO_WEB_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${RILO_WEB_ZIP}"
    COMMAND ${CMAKE_COMMAND} -E tar cf "${RILO_WEB_ZIP}" --format=zip ${names}
    DEPENDS web_worker "${PROJECT_BINARY_DIR}/sw.js"
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
    COMMENT "Packing rilo_mj-${PROJECT_VERSION}-web.zip"
    VERBATIM)
add_custom_target(web_zip DEPENDS "${RILO_WEB_ZIP}")
