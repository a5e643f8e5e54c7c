# What makes the release files (the Windows program and its .zip, the Debian
# package, the web program's .zip) come out byte for byte the same from two
# builds of one commit, whoever builds them, wherever and whenever:
#
# - RILO_SOURCE_DATE_EPOCH, the one time that goes into them: $SOURCE_DATE_EPOCH
#   when set, else the time of the last commit, else (a source archive without
#   its history) the date of the newest release in CHANGELOG.md;
# - no path of the build machine in the programs, no link time in the .exe;
# - rilo_add_release_zip(), the one way to pack a .zip (cmake/pack_zip.py);
# - rilo_add_sha256sums(), SHA256SUMS of the release files a build makes.
#
# scripts/reproducible-check builds them twice and compares.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(RILO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    set(_rilo_commit_time "")
    if(GIT_EXECUTABLE)
        execute_process(
            COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --show-toplevel
                    --git-path logs/HEAD
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            RESULT_VARIABLE _rilo_git_status
            OUTPUT_VARIABLE _rilo_git_paths
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
        string(REPLACE "\n" ";" _rilo_git_paths "${_rilo_git_paths}")
        list(APPEND _rilo_git_paths "" "")
        list(GET _rilo_git_paths 0 _rilo_git_top)
        # Only this project's own history counts, not that of a folder the
        # sources were unpacked into.
        if(_rilo_git_status EQUAL 0 AND _rilo_git_top STREQUAL PROJECT_SOURCE_DIR)
            execute_process(
                COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                OUTPUT_VARIABLE _rilo_commit_time
                OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
            # A new commit configures again, and so stamps its own time.
            list(GET _rilo_git_paths 1 _rilo_reflog)
            if(_rilo_reflog AND EXISTS "${_rilo_reflog}")
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_rilo_reflog}")
            endif()
        endif()
    endif()
    if(_rilo_commit_time MATCHES "^[0-9]+$")
        set(RILO_SOURCE_DATE_EPOCH "${_rilo_commit_time}")
    else()
        include("${PROJECT_SOURCE_DIR}/cmake/ProjectFacts.cmake")
        if(NOT RILO_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
            message(FATAL_ERROR "No commit and no release date to take the time of the release files from")
        endif()
        # Days since 1970-01-01 of a date of the Gregorian calendar (H. Hinnant's
        # days_from_civil), midnight UTC.
        math(EXPR y "${CMAKE_MATCH_1}")
        math(EXPR m "1${CMAKE_MATCH_2} - 100") # no leading 0, which would read as octal
        math(EXPR d "1${CMAKE_MATCH_3} - 100")
        if(m LESS_EQUAL 2)
            math(EXPR y "${y} - 1")
            math(EXPR m "${m} + 9")
        else()
            math(EXPR m "${m} - 3")
        endif()
        math(EXPR era "${y} / 400")
        math(EXPR yoe "${y} - ${era} * 400")
        math(EXPR doy "(153 * ${m} + 2) / 5 + ${d} - 1")
        math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
        math(EXPR RILO_SOURCE_DATE_EPOCH "(${era} * 146097 + ${doe} - 719468) * 86400")
    endif()
endif()
if(NOT RILO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no number of seconds: ${RILO_SOURCE_DATE_EPOCH}")
endif()

# __FILE__ names a source by its place in the project, not on the build
# machine. (The debug information keeps full paths, for the debugger; the
# release files carry none of it.)
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
# The MinGW linker stamps the link time into the .exe's header; Windows needs
# none there.
if(WIN32)
    add_link_options(LINKER:--no-insert-timestamp)
endif()

find_package(Python3 COMPONENTS Interpreter QUIET)
set(RILO_PACK_ZIP "${CMAKE_CURRENT_LIST_DIR}/pack_zip.py")
set(RILO_SHA256SUMS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/Sha256Sums.cmake")

# rilo_add_release_zip(<target> <zip> PATHS <path>... [DEPENDS <file-or-target>...])
#
# Packs <zip> with pack_zip.py and adds <target>, part of the default build,
# that makes it. Each path goes in at the top of the archive under its own
# name, in the order given; a folder with everything under it; @<list> the
# paths a file lists. Paths may be generator expressions such as
# $<TARGET_FILE:rilo_mj>. The files named are dependencies already; DEPENDS
# adds more (the targets that fill a folder or write a list).
function(rilo_add_release_zip target zip)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PATHS;DEPENDS")
    set(files ${arg_PATHS})
    list(TRANSFORM files REPLACE "^@" "")
    if(NOT Python3_Interpreter_FOUND)
        message(FATAL_ERROR "Packing ${zip} needs Python 3")
    endif()
    get_filename_component(name "${zip}" NAME)
    add_custom_command(
        OUTPUT "${zip}"
        COMMAND Python3::Interpreter "${RILO_PACK_ZIP}" --mtime ${RILO_SOURCE_DATE_EPOCH}
                "${zip}" ${arg_PATHS}
        DEPENDS "${RILO_PACK_ZIP}" ${files} ${arg_DEPENDS}
        COMMENT "Packing ${name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${zip}")
endfunction()

# rilo_add_sha256sums(<target> <file>... [DEPENDS <target>...])
#
# Writes SHA256SUMS beside the first file, one line "<hash>  <name>" per file,
# as sha256sum writes and `sha256sum -c` reads it, and adds <target>, part of
# the default build, that makes it. The files must lie in one folder.
function(rilo_add_sha256sums target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
    set(files ${arg_UNPARSED_ARGUMENTS})
    list(GET files 0 first)
    string(JOIN "|" file_list ${files})
    get_filename_component(folder "${first}" DIRECTORY)
    add_custom_command(
        OUTPUT "${folder}/SHA256SUMS"
        COMMAND ${CMAKE_COMMAND} "-DFILES=${file_list}" -P "${RILO_SHA256SUMS_SCRIPT}"
        DEPENDS "${RILO_SHA256SUMS_SCRIPT}" ${files} ${arg_DEPENDS}
        COMMENT "Writing SHA256SUMS"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${folder}/SHA256SUMS")
endfunction()
