# Writes the service worker from its template: the list of the program's files
# and a name for its cache that changes whenever any of them does.
#   cmake -DFILES=a;b;c -DTEMPLATE=sw.js.in -DOUT=sw.js -P ServiceWorker.cmake
set(contents "")
set(names "")
foreach(file ${FILES})
    file(SHA256 "${file}" hash)
    get_filename_component(name "${file}" NAME)
    string(APPEND contents "${name} ${hash}\n")
    list(APPEND names "'${name}'")
endforeach()
string(SHA256 RILO_FILES_HASH "${contents}")
string(SUBSTRING "${RILO_FILES_HASH}" 0 16 RILO_FILES_HASH)
list(JOIN names ", " RILO_FILES)
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
