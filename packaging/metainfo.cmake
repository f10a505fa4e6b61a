# The AppStream metainfo from fuelcalc.metainfo.xml.in and the publishing
# settings (FUELCALC_APP_ID, FUELCALC_DEVELOPER_ID, FUELCALC_DEVELOPER_NAME,
# FUELCALC_HOMEPAGE, PROJECT_VERSION, and the optional
# FUELCALC_SCREENSHOT_URL, left out while empty). Included by the build; run
# as a script, `cmake -DOUTPUT=FILE -D… -P metainfo.cmake`, it writes the
# metainfo for any settings (tests/packaging.sh validates the published form).
set(FUELCALC_METAINFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/fuelcalc.metainfo.xml.in)

function(fuelcalc_write_metainfo output)
    set(FUELCALC_METAINFO_URLS "")
    if(FUELCALC_HOMEPAGE)
        string(APPEND FUELCALC_METAINFO_URLS "  <url type=\"homepage\">${FUELCALC_HOMEPAGE}</url>\n")
    endif()
    if(FUELCALC_SCREENSHOT_URL)
        string(APPEND FUELCALC_METAINFO_URLS
            "  <screenshots>\n"
            "    <screenshot type=\"default\">\n"
            "      <caption>The result for 7.5 yuan/litre, 300 yuan and 500 km</caption>\n"
            "      <caption xml:lang=\"zh-CN\">算出 7.5 元/升、300 元、500 公里的结果</caption>\n"
            "      <image type=\"source\" width=\"494\" height=\"240\">${FUELCALC_SCREENSHOT_URL}</image>\n"
            "    </screenshot>\n"
            "  </screenshots>\n")
    endif()
    configure_file(${FUELCALC_METAINFO_TEMPLATE} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    fuelcalc_write_metainfo(${OUTPUT})
endif()
