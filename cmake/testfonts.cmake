# The faces a test draws and measures with, whatever fonts the machine has:
# a fontconfig configuration of the test's own, in BUILD/fonts/NAME/, whose
# only fonts are the files named (links to them in that folder), with a
# cache of its own there. The system's rules (hinting, aliases) still apply.
# Sets VARIABLE to the configuration's path, for FONTCONFIG_FILE.
#   fuelcalc_test_fonts(VARIABLE NAME FILE...)
function(fuelcalc_test_fonts variable name)
    set(dir ${PROJECT_BINARY_DIR}/fonts/${name})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir}/files)
    foreach(font IN LISTS ARGN)
        if(NOT EXISTS ${font})
            message(FATAL_ERROR "The tests' font ${font} is not installed (scripts/deps.sh names its package)")
        endif()
        get_filename_component(file ${font} NAME)
        file(CREATE_LINK ${font} ${dir}/files/${file} SYMBOLIC)
    endforeach()
    file(WRITE ${dir}/fonts.conf [=[<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <dir>]=] "${dir}/files" [=[</dir>
  <cachedir>]=] "${dir}/cache" [=[</cachedir>
  <selectfont>
    <acceptfont><glob>]=] "${dir}/files/*" [=[</glob></acceptfont>
    <rejectfont><glob>*</glob></rejectfont>
  </selectfont>
</fontconfig>
]=])
    set(${variable} ${dir}/fonts.conf PARENT_SCOPE)
endfunction()

# Debian's packages of the faces the tests use.
set(FUELCALC_FONT_WQY_MICROHEI /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(FUELCALC_FONTS_DEJAVU
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf)

# The other Chinese faces a machine may have, from Debian's packages, each
# drawn beside DejaVu in the face tables: WenQuanYi Zen Hei, Noto Sans CJK
# (Debian's Chinese desktops; Source Han Sans on deepin and UOS), AR PL UMing
# (a Song face, shaped like SimSun) and Droid Sans Fallback (no Latin digits
# of its own). WenQuanYi Micro Hei is the tests' own face.
set(FUELCALC_FACE_zenhei /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc)
set(FUELCALC_FACE_noto /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
                       /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
set(FUELCALC_FACE_uming /usr/share/fonts/truetype/arphic/uming.ttc)
set(FUELCALC_FACE_droid /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)

# Sets VARIABLE to the configuration of FACE beside DejaVu, or to nothing
# where the face's package is not installed (the face tables then leave it
# out, as in a Debian package build, which installs only the tests' own).
function(fuelcalc_face_fonts variable face)
    foreach(font IN LISTS FUELCALC_FACE_${face})
        if(NOT EXISTS ${font})
            message(STATUS "Face table: ${face} left out, ${font} is not installed")
            set(${variable} "" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    fuelcalc_test_fonts(config face-${face} ${FUELCALC_FACE_${face}} ${FUELCALC_FONTS_DEJAVU})
    set(${variable} ${config} PARENT_SCOPE)
endfunction()
