# The window model's sources, from the project's root: the desktop's build and the page's both
# build the model from this one list. One source a line.
set(HV_MODEL_SOURCES
  model/about_model.cpp
  model/best_time_model.cpp
  model/best_time_table_model.cpp
  model/board_model.cpp
  model/caption_model.cpp
  model/choice_list_model.cpp
  model/level_chooser_model.cpp
  model/name_rules.cpp
  model/play_model.cpp
  model/play_words.cpp
  model/record_entry_model.cpp
  model/settings_model.cpp
  model/title_model.cpp
  model/wall_picture.cpp
  model/window_model.cpp
  model/word_button_looks.cpp
)
