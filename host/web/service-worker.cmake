# Writes the site's service worker (SITE/sw.js) from TEMPLATE: the list of every other file of the
# site and a version that changes whenever one of them does, so that a browser holding an older
# build fetches the new one. Run by the web build after the site's other files are in place.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(names "")
foreach(file ${files})
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND names "  \"${file}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${names}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
