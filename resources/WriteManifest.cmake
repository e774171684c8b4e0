# Writes the bundle's manifest: the SHA-256 of each parsed file, in sha256sum's format.
# cmake -DBUNDLE=<folder> -DFILES=<relative paths joined by |> -DOUTPUT=<manifest> -P WriteManifest.cmake
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(text "")
foreach(name IN LISTS files)
  if(NOT EXISTS "${BUNDLE}/${name}")
    message(FATAL_ERROR "The bundle lacks ${name}")
  endif()
  file(SHA256 "${BUNDLE}/${name}" digest)
  string(APPEND text "${digest}  ${name}\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
