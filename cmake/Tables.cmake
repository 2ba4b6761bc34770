# Encodes the sample tables (sample/res/data/<table>.txt, protobuf text format of the table's list record) and the
# language sources (sample/res/localization/<language>.txt, one `name.group = text` a line) into res/data/<table>.pb
# and res/localization/<language>.pb beside the programs. A source that does not parse fails the build.

set(tableSchemas ${PROJECT_SOURCE_DIR}/Classes/Protocol/tables)
set(encodeScript ${PROJECT_SOURCE_DIR}/tools/encode-resources.py)
set(encodedFiles)

file(GLOB tableSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sample/res/data/*.txt)
foreach(source IN LISTS tableSources)
    get_filename_component(table ${source} NAME_WE)
    set(output ${PROJECT_BINARY_DIR}/res/data/${table}.pb)
    add_custom_command(
        OUTPUT ${output}
        COMMAND Python3::Interpreter ${encodeScript} table $<TARGET_FILE:protobuf::protoc> ${tableSchemas} ${table}
                ${source} ${output}
        DEPENDS ${source} ${tableSchemas}/${table}.proto ${encodeScript}
        COMMENT "Encoding the table ${table}")
    list(APPEND encodedFiles ${output})
endforeach()

# A table's copy in one language (sample/res/data/<language>/<table>.txt) goes to res/data/<language>/<table>.pb.
file(GLOB languageTableSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sample/res/data/*/*.txt)
foreach(source IN LISTS languageTableSources)
    get_filename_component(table ${source} NAME_WE)
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(language ${folder} NAME)
    set(output ${PROJECT_BINARY_DIR}/res/data/${language}/${table}.pb)
    add_custom_command(
        OUTPUT ${output}
        COMMAND Python3::Interpreter ${encodeScript} table $<TARGET_FILE:protobuf::protoc> ${tableSchemas} ${table}
                ${source} ${output}
        DEPENDS ${source} ${tableSchemas}/${table}.proto ${encodeScript}
        COMMENT "Encoding the ${language} table ${table}")
    list(APPEND encodedFiles ${output})
endforeach()

file(GLOB textSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sample/res/localization/*.txt)
list(FILTER textSources EXCLUDE REGEX "/glossary\\.txt$")  # the words the texts use, read by a test
foreach(source IN LISTS textSources)
    get_filename_component(language ${source} NAME_WE)
    set(output ${PROJECT_BINARY_DIR}/res/localization/${language}.pb)
    add_custom_command(
        OUTPUT ${output}
        COMMAND Python3::Interpreter ${encodeScript} texts $<TARGET_FILE:protobuf::protoc> ${tableSchemas} ${source}
                ${output}
        DEPENDS ${source} ${tableSchemas}/localization.proto ${encodeScript}
        COMMENT "Encoding the texts ${language}")
    list(APPEND encodedFiles ${output})
endforeach()

add_custom_target(tables DEPENDS ${encodedFiles})
add_dependencies(res tables)
