# Writes ${SITE}/sw.js: the service worker ${WORKER} under a first line that
# names this build of the site and each of its files (FILES, comma-separated,
# and LISTED, a file naming more of them one a line: the page's scripts as
# the build wrote them; all relative to ${SITE}) with its SHA-256. The build's
# id is the first 16 hex digits of a SHA-256 over those names and digests: a
# change to any file of the site is a new id, so a new sw.js and a new cache.
string(REPLACE "," ";" files "${FILES}")
if(DEFINED LISTED)
  file(STRINGS ${LISTED} listed)
  list(APPEND files ${listed})
endif()
list(REMOVE_DUPLICATES files)
list(SORT files)
set(entries "")
set(all "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} digest)
  list(APPEND entries "\"${f}\":\"${digest}\"")
  string(APPEND all "${f} ${digest}\n")
endforeach()
string(SHA256 id "${all}")
string(SUBSTRING ${id} 0 16 id)
list(JOIN entries "," entries)
file(READ ${WORKER} source)
set(text "self.kovSite = {\"id\":\"${id}\",\"files\":{${entries}}};\n${source}")
file(WRITE ${SITE}/sw.js "${text}")
