# The moving notice, drawn whole on blank A4.
kartella_add_test(forms_moving_notice SOURCES moving_notice_test.cpp receipts_fixture.h
    LIBS kartella_form_moving-notice kartella_app kartella_test_support Qt6::SvgWidgets)
add_dependencies(forms_moving_notice kartella-render)
