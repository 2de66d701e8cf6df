# The delivery notification, drawn whole on blank A4, and the postal logos of the A4 forms.
kartella_add_test(forms_delivery_notification SOURCES delivery_notification_test.cpp receipts_fixture.h
    LIBS kartella_form_delivery-notification kartella_app kartella_test_support Qt6::SvgWidgets)
add_dependencies(forms_delivery_notification kartella-render)
