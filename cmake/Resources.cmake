# Turns sample/res into res/ beside the programs.

add_custom_target(res ALL)
