# Generates the classes of every schema in Classes/Protocol into the build folder, as the library `protocol`.

set(schemaFolder ${PROJECT_SOURCE_DIR}/Classes/Protocol)
set(generatedFolder ${PROJECT_BINARY_DIR}/generated/Protocol)
file(MAKE_DIRECTORY ${generatedFolder})
file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE ${schemaFolder} ${schemaFolder}/*.proto)

set(generatedSources)
foreach(schema IN LISTS schemas)
    string(REGEX REPLACE "\\.proto$" ".pb" generated ${generatedFolder}/${schema})
    add_custom_command(
        OUTPUT ${generated}.cc ${generated}.h
        COMMAND protobuf::protoc -I ${schemaFolder} --cpp_out=${generatedFolder} ${schemaFolder}/${schema}
        DEPENDS ${schemaFolder}/${schema}
        COMMENT "Generating the classes of ${schema}")
    list(APPEND generatedSources ${generated}.cc)
endforeach()
if(NOT generatedSources)
    vaxel_sources(generatedSources FOLDER Classes/Protocol)
endif()

add_library(protocol STATIC ${generatedSources})
target_include_directories(protocol SYSTEM PUBLIC ${PROJECT_BINARY_DIR}/generated ${generatedFolder})
target_link_libraries(protocol PUBLIC protobuf::libprotobuf)
target_compile_options(protocol PRIVATE -w)
target_precompile_headers(protocol PRIVATE
    <google/protobuf/descriptor.h> <google/protobuf/generated_message_reflection.h> <google/protobuf/message.h>
    <google/protobuf/wire_format.h>)

# The headers that are too heavy to parse once per source file.
if(EXISTS ${schemaFolder}/MsgDefine.proto)
    set(VAXEL_MESSAGE_HEADERS <Protocol/MsgDefine.pb.h> <Protocol/MsgIndex.pb.h> <Protocol/MsgStruct.pb.h>)
endif()
