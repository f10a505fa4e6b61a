# Puts the web edition's static files together in SITE: the page, its style
# sheet and module, the core's WebAssembly module, the manifest and icons,
# and the service worker, which names its cache after the content of all the
# others. Run as cmake -DSITE=... -DSOURCES=<list> -DSERVICE_WORKER=<sw.js.in> -P.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(names)
set(hashes)
foreach(source IN LISTS SOURCES)
    get_filename_component(name ${source} NAME)
    file(COPY_FILE ${source} ${SITE}/${name} ONLY_IF_DIFFERENT)
    file(SHA256 ${source} hash)
    list(APPEND names ${name})
    string(APPEND hashes "${hash}  ${name}\n")
endforeach()
list(SORT names)
string(SHA256 FUELCALC_SITE_HASH "${hashes}")
string(SUBSTRING ${FUELCALC_SITE_HASH} 0 16 FUELCALC_SITE_HASH)
# The page is asked for as the folder too.
set(FUELCALC_SITE_FILES "'./'")
foreach(name IN LISTS names)
    string(APPEND FUELCALC_SITE_FILES ", '${name}'")
endforeach()
configure_file(${SERVICE_WORKER} ${SITE}/sw.js @ONLY)
