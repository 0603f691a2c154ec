# The older build's title bar and room link bar: their sources for the
# module and their unit tests, as absolute paths for whichever CMakeLists
# includes this file.
get_filename_component(_ondette_title_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(ONDETTE_TITLE_SOURCES
  ${_ondette_title_root}/ondette/ChatTitleDlg.cpp
  ${_ondette_title_root}/ondette/RoomLinkBar.cpp
  ${_ondette_title_root}/ondette/SkinDraw.cpp)
set(ONDETTE_TITLE_TESTS
  ${_ondette_title_root}/tests/ondette/ChatTitleDlg_test.cpp
  ${_ondette_title_root}/tests/ondette/RoomLinkBar_test.cpp)
