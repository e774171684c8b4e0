# Writes the builder of one compiled layout: cmake -DUI= -DNAME= -DBUILDER= -DOUTPUT= -P MakeLayoutForm.cmake
# The form's class is the layout's first <class> element (uic names its class Ui_<class>).
file(READ ${UI} content)
string(REGEX MATCH "<class>[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n]*</class>" found "${content}")
if(NOT found)
  message(FATAL_ERROR "${UI}: no <class> element")
endif()
set(form ${CMAKE_MATCH_1})
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
"// Generated from ${NAME}.ui: do not edit.
#include \"platform/LayoutLoader.h\"
#include \"ui_${NAME}.h\"

QWidget* ${BUILDER}(QWidget* parent)
{
    return LayoutLoader::buildForm<Ui_${form}>(parent);
}
")
