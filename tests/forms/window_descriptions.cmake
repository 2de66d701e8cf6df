# Every window description against its window and layouts, and the entry-window kit's shared
# behaviour; included from this folder's CMakeLists.txt.
kartella_add_test(forms_window_descriptions
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_descriptions_test.cpp
    LIBS kartella_app kartella_test_support)
