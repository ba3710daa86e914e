# Fails when a translation file has an entry that is not finished.
#   cmake -DTS_FILES="a.ts;b.ts" -P check_translations.cmake
foreach(ts IN LISTS TS_FILES)
  file(READ "${ts}" contenido)
  string(REGEX MATCHALL "type=\"unfinished\"" sin_terminar "${contenido}")
  list(LENGTH sin_terminar cuantas)
  if(cuantas GREATER 0)
    message(FATAL_ERROR "${ts}: ${cuantas} unfinished translation(s); finish them in Qt Linguist")
  endif()
endforeach()
