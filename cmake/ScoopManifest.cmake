# Fills the .zip's SHA-256 into the Scoop manifest, once the .zip is packed:
#
#   cmake -DZIP=<zip> -DTEMPLATE=<rilo_mj.json with the other facts> -DOUTPUT=<json>
#         -P ScoopManifest.cmake
file(SHA256 "${ZIP}" RILO_ZIP_SHA256)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
