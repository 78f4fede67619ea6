# One static library per layer of the program. A layer is the source files of
# one folder under src/ (its sub-folders are other layers); it names the layers
# and Qt modules it depends on, and only those are on its include path.
#
#   qzvqx_camada(<target> PASTA <folder under src/> [DEPENDE <targets>...]
#                [RECURSOS <extra files>...])
#
# Includes always name their folder ("engine/Geracao.h"). A layer's headers
# are seen by others through build/include/<target>/<folder>/, which holds
# links to that folder's headers only, so a window header of engine/ui/ is
# out of reach of the engine core unless the target depends on engine/ui's
# target: a forbidden include fails the build. An include of a project header
# without its folder is refused when the build is configured (but a form's
# generated "ui_X.h").
function(qzvqx_camada alvo)
  cmake_parse_arguments(C "" "PASTA" "DEPENDE;RECURSOS" ${ARGN})
  set(raiz ${CMAKE_SOURCE_DIR}/src/${C_PASTA})
  file(GLOB fontes CONFIGURE_DEPENDS ${raiz}/*.cpp ${raiz}/*.h ${raiz}/*.ui)
  add_library(${alvo} STATIC ${fontes} ${C_RECURSOS})

  set(inc ${CMAKE_BINARY_DIR}/include/${alvo})
  file(REMOVE_RECURSE ${inc})
  file(MAKE_DIRECTORY ${inc}/${C_PASTA})
  file(GLOB cabecalhos CONFIGURE_DEPENDS ${raiz}/*.h)
  foreach(h ${cabecalhos})
    get_filename_component(nome ${h} NAME)
    file(CREATE_LINK ${h} ${inc}/${C_PASTA}/${nome} SYMBOLIC)
  endforeach()
  target_include_directories(${alvo} PUBLIC ${inc})
  # Forms compiled by AUTOUIC: the generated ui_*.h of this layer only; it has
  # no folder of its own ("ui_UNoticias.h" or <ui_UAnexos.h>).
  set_target_properties(${alvo} PROPERTIES AUTOUIC_SEARCH_PATHS ${raiz})
  target_link_libraries(${alvo} PUBLIC ${C_DEPENDE})

  foreach(f ${fontes})
    file(STRINGS ${f} sem_pasta REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+\"")
    # The forms compiled by AUTOUIC ("ui_X.h") are the layer's own.
    list(FILTER sem_pasta EXCLUDE REGEX "\"ui_[^\"/]+\\.h\"")
    if(sem_pasta)
      message(FATAL_ERROR "${f}: include sem a pasta do arquivo: ${sem_pasta}")
    endif()
  endforeach()
endfunction()
