# The program's own pictures, compiled into kelmiko_app: the toolbar and
# project panel pictures drawn as SVG in this folder, rendered to PNG at 1x
# and 2x at build time, and the application icon (data/kelmiko.svg) at the
# sizes of the desktop's icon theme, which data/ installs.
set(art_dir ${CMAKE_CURRENT_SOURCE_DIR}/app/art)
set(art_out ${CMAKE_CURRENT_BINARY_DIR}/app_art)
file(GLOB art_sources CONFIGURE_DEPENDS ${art_dir}/*.svg)
set(app_icon ${PROJECT_SOURCE_DIR}/data/kelmiko.svg)
set(app_icon_sizes 16 22 24 32 48 64 128 256)
set(art_pngs)
set(art_entries)
foreach(source IN LISTS art_sources)
  get_filename_component(name ${source} NAME_WE)
  list(APPEND art_pngs ${art_out}/${name}.png ${art_out}/${name}@2x.png)
  string(APPEND art_entries "    <file>${name}.png</file>\n    <file>${name}@2x.png</file>\n")
endforeach()
set(icon_pngs)
foreach(size IN LISTS app_icon_sizes)
  list(APPEND icon_pngs ${art_out}/kelmiko-${size}.png)
  string(APPEND art_entries "    <file>kelmiko-${size}.png</file>\n")
endforeach()
string(REPLACE ";" "," icon_size_list "${app_icon_sizes}")
file(MAKE_DIRECTORY ${art_out})
file(CONFIGURE OUTPUT ${art_out}/art.qrc
  CONTENT "<RCC>\n  <qresource prefix=\"/art\">\n${art_entries}  </qresource>\n</RCC>\n")
add_custom_command(
  OUTPUT ${art_pngs} ${icon_pngs}
  COMMAND kelmiko_render_art ${art_out} ${art_sources}
  COMMAND kelmiko_render_art --sizes ${icon_size_list} ${art_out} ${app_icon}
  DEPENDS kelmiko_render_art ${art_sources} ${app_icon}
  COMMENT "Rendering the toolbar pictures and the application icon"
  VERBATIM)
# PNG is compressed already; referenced from the code by Q_INIT_RESOURCE(art).
add_custom_command(
  OUTPUT ${art_out}/art_rc.cpp
  COMMAND Qt6::rcc --name art --no-compress -o ${art_out}/art_rc.cpp ${art_out}/art.qrc
  DEPENDS ${art_pngs} ${icon_pngs} ${art_out}/art.qrc
  COMMENT "Packing the program's pictures"
  VERBATIM)
target_sources(kelmiko_app PRIVATE ${art_out}/art_rc.cpp)
set_source_files_properties(${art_out}/art_rc.cpp PROPERTIES SKIP_AUTOGEN ON)
set(KELMIKO_APP_ICON_PNGS ${icon_pngs} PARENT_SCOPE)
