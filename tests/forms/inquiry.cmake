# The inquiry's entry window and its A4 layout, checked against kartella-render's description too.
kartella_add_test(forms_inquiry SOURCES inquiry_test.cpp receipts_fixture.h
    LIBS kartella_form_inquiry kartella_app kartella_test_support Qt6::SvgWidgets)
add_dependencies(forms_inquiry kartella-render)
