# Fills a template from the named colours of Colors.plist: a name between at signs becomes
# that colour.
#   cmake -DCOLORS=Colors.plist -DTEMPLATE=in -DOUTPUT=out -DSTYLE=<css|cpp> -P GenerateTheme.cmake
# STYLE css writes "#RRGGBB" as it stands; cpp writes "0xRR, 0xGG, 0xBB" for a QColor initialiser.
file(READ "${COLORS}" plist)
file(READ "${TEMPLATE}" text)
string(REGEX MATCHALL "<key>[^<]+</key>[ \t\r\n]*<string>[^<]+</string>" entries "${plist}")
foreach(entry ${entries})
  string(REGEX REPLACE "<key>([^<]+)</key>.*" "\\1" name "${entry}")
  string(REGEX REPLACE ".*<string>[ \t]*([^< \t]+)[ \t]*</string>" "\\1" value "${entry}")
  if(STYLE STREQUAL "cpp")
    if(NOT value MATCHES "^#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
      continue() # only opaque #RRGGBB colours have a constant
    endif()
    string(SUBSTRING "${value}" 1 2 r)
    string(SUBSTRING "${value}" 3 2 g)
    string(SUBSTRING "${value}" 5 2 b)
    set(value "0x${r}, 0x${g}, 0x${b}")
  endif()
  string(REPLACE "@${name}@" "${value}" text "${text}")
endforeach()
string(REGEX MATCH "@[A-Za-z]+@" missing "${text}")
if(missing)
  message(FATAL_ERROR "${TEMPLATE}: ${missing} is no colour of ${COLORS}")
endif()
file(WRITE "${OUTPUT}" "${text}")
