// gSOAP interface of a small device service, for soapcpp2: get_attributes
// as the device answers it. The operation and its parts carry no namespace,
// as the requests the library sends have none; gSOAP names map "_USCORE"
// to "_" and "_" to "-".

// soapcpp2 reads these directives only as written, without a blank.
// clang-format off
//gsoap ns service name: device
//gsoap ns service namespace: urn:schemas-tolvic-jp:service:mfp-1-1
//gsoap ns service style: document
//gsoap ns service encoding: literal
//gsoap ns schema form: unqualified
// clang-format on

struct attribute_names {
    int __size;
    char** attribute_name;
};

struct media_type {
    char* name;
    char* display_name;
};

struct media_type_defined {
    int __size;
    struct media_type* media_type;
};

struct attribute_values {
    struct media_type_defined* media_type_defined;
};

struct get_USCOREattributesResponse {
    char* result_code;
    struct attribute_values* attribute_values;
};

int get_USCOREattributes(struct attribute_names* attribute_names,
                         struct get_USCOREattributesResponse* response);
