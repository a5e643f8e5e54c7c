# The Windows download, made by the default build beside the program:
# rilo_mj-<version>-win64.zip with the program, the README and the licence at
# the top of the archive, packed the same way on every machine
# (cmake/ReleaseFiles.cmake); SHA256SUMS of it; and, once the project has a
# homepage, rilo_mj.json, the manifest that installs it with Scoop.
if(NOT TARGET rilo_mj)
    return()
endif()
include("${PROJECT_SOURCE_DIR}/cmake/ProjectFacts.cmake")

set(RILO_WIN64_ZIP "${PROJECT_BINARY_DIR}/rilo_mj-${PROJECT_VERSION}-win64.zip")
rilo_add_release_zip(win64_zip "${RILO_WIN64_ZIP}"
    PATHS "$<TARGET_FILE:rilo_mj>" "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
    DEPENDS rilo_mj)
rilo_add_sha256sums(win64_sha256sums "${RILO_WIN64_ZIP}" DEPENDS win64_zip)

# The Scoop manifest, for the Extras bucket: the version, the .zip's address
# and hash, the program on the PATH, a Start-menu shortcut named as the
# desktop entry's menu entry, the licence; and how Scoop finds and fetches the
# next release (the homepage links the current .zip by its name).
function(rilo_json_escape var value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${var} "${value}" PARENT_SCOPE)
endfunction()

function(rilo_add_scoop_manifest target output homepage)
    if(RILO_DOWNLOAD_URL)
        set(folder "${RILO_DOWNLOAD_URL}")
    else()
        string(REGEX REPLACE "/+$" "" folder "${homepage}")
        string(APPEND folder "/releases/$version")
    endif()
    string(REGEX REPLACE "/+$" "" folder "${folder}")
    set(autoupdate_url "${folder}/rilo_mj-$version-win64.zip")
    string(REPLACE "$version" "${PROJECT_VERSION}" url "${autoupdate_url}")

    rilo_json_escape(RILO_JSON_VERSION "${PROJECT_VERSION}")
    rilo_json_escape(RILO_JSON_DESCRIPTION "${PROJECT_DESCRIPTION}")
    rilo_json_escape(RILO_JSON_HOMEPAGE "${homepage}")
    rilo_json_escape(RILO_JSON_LICENSE "${RILO_LICENSE_SPDX}")
    rilo_json_escape(RILO_JSON_URL "${url}")
    rilo_json_escape(RILO_JSON_AUTOUPDATE_URL "${autoupdate_url}")
    rilo_json_escape(RILO_JSON_EXE "rilo_mj${CMAKE_EXECUTABLE_SUFFIX}")
    rilo_json_escape(RILO_JSON_SHORTCUT "${RILO_MENU_NAME}")
    rilo_json_escape(RILO_JSON_CHECKVER_REGEX [[rilo_mj-([\d.]+)-win64\.zip]])
    # The hash is filled in once the .zip is packed.
    set(RILO_ZIP_SHA256 "@RILO_ZIP_SHA256@")
    set(facts "${output}.in")
    configure_file("${PROJECT_SOURCE_DIR}/resources/win32/rilo_mj.json.in" "${facts}" @ONLY)

    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} "-DZIP=${RILO_WIN64_ZIP}" "-DTEMPLATE=${facts}" "-DOUTPUT=${output}"
                -P "${PROJECT_SOURCE_DIR}/cmake/ScoopManifest.cmake"
        DEPENDS "${RILO_WIN64_ZIP}" "${facts}" "${PROJECT_SOURCE_DIR}/cmake/ScoopManifest.cmake"
                win64_zip
        COMMENT "Writing ${output}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()

# A manifest that points nowhere is worse than none: it is made only when the
# project has a homepage.
set(RILO_SCOOP_MANIFEST "${PROJECT_BINARY_DIR}/rilo_mj.json")
if(RILO_HOMEPAGE_URL)
    rilo_add_scoop_manifest(scoop_manifest "${RILO_SCOOP_MANIFEST}" "${RILO_HOMEPAGE_URL}")
else()
    file(REMOVE "${RILO_SCOOP_MANIFEST}")
endif()
# The manifest as it will be then, for the tests.
set(RILO_SCOOP_MANIFEST_EXAMPLE "${PROJECT_BINARY_DIR}/homepage-example/rilo_mj.json")
set(RILO_EXAMPLE_HOMEPAGE_URL "https://rilo-mj.test/")
if(RILO_BUILD_TESTS)
    rilo_add_scoop_manifest(scoop_manifest_example
        "${RILO_SCOOP_MANIFEST_EXAMPLE}" "${RILO_EXAMPLE_HOMEPAGE_URL}")
endif()
