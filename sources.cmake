# Every source file of the program, by floor, bottom up. A file may include the files of its own
# floor and of the floors below it, never one above: tests/check_floors.cmake holds every file
# to that. Each list is named vevuzov_floor<N>_<part>.

# 1 core: exactly the core/ folders, Qt Core only: no widget and no GUI type. The core floor has
# floors of its own, listed bottom up: a core file includes files of its own folder and of the
# core floors below its own, never one beside or above it (tests/check_floors.cmake).
#   1 base/core      the shared base: readings, exact numbers, modes and their captions, the
#                    range rules and gate, safe echoes of typed values
#   2 generate/core  the question model, recipes, the generator, presets and sheet codes
#   3 mark/core, print/core, settings/core, record/core   the answer rule and clip choice; page
#                    and print geometry, pages' texts, failure texts and the snapshot file; the
#                    cover's positions and the 题型 menu; what a check leaves in the pupil's record
#   4 cli/core       the command line: its options, help and manual page, its parser, and the
#                    first sheet the run makes from what it parsed
set(vevuzov_core_floors base/core generate/core "mark/core print/core settings/core record/core" cli/core)
set(vevuzov_floor1_core
  base/core/echo_text.cpp base/core/echo_text.h
  base/core/mode_captions.cpp base/core/mode_captions.h
  base/core/notice_title.h
  base/core/operation_mode.h
  base/core/output_target.cpp base/core/output_target.h
  base/core/range_rules.cpp base/core/range_rules.h
  base/core/rational.cpp base/core/rational.h
  base/core/readings.cpp base/core/readings.h
  generate/core/digit_pairs.cpp generate/core/digit_pairs.h
  generate/core/form_options.h
  generate/core/division_pools.cpp generate/core/division_pools.h
  generate/core/exact_questions.cpp generate/core/exact_questions.h
  generate/core/number_shapes.cpp generate/core/number_shapes.h
  generate/core/option_table.cpp generate/core/option_table.h
  generate/core/presentation.cpp generate/core/presentation.h
  generate/core/presets.cpp generate/core/presets.h
  generate/core/question.cpp generate/core/question.h
  generate/core/question_pool.cpp generate/core/question_pool.h
  generate/core/question_generator.cpp generate/core/question_generator.h
  generate/core/random_source.cpp generate/core/random_source.h
  generate/core/recipe.cpp generate/core/recipe.h
  generate/core/recipe_words.cpp generate/core/recipe_words.h
  generate/core/recipe_questions.cpp generate/core/recipe_questions.h
  generate/core/sheet.cpp generate/core/sheet.h
  generate/core/sheet_code.cpp generate/core/sheet_code.h
  generate/core/three_number_pools.cpp generate/core/three_number_pools.h
  generate/core/two_number_pools.cpp generate/core/two_number_pools.h
  mark/core/answer_rule.cpp mark/core/answer_rule.h
  mark/core/clip_choice.cpp mark/core/clip_choice.h
  print/core/expression_page.cpp print/core/expression_page.h
  print/core/grid_page.cpp print/core/grid_page.h
  print/core/page_layout.cpp print/core/page_layout.h
  print/core/page_model.h
  print/core/page_options.cpp print/core/page_options.h
  print/core/print_failure.cpp print/core/print_failure.h
  print/core/print_geometry.cpp print/core/print_geometry.h
  print/core/sheet_page.cpp print/core/sheet_page.h
  print/core/sheet_text.cpp print/core/sheet_text.h
  print/core/snapshot_file.cpp print/core/snapshot_file.h
  print/core/text_layer.cpp print/core/text_layer.h
  print/core/vertical_layout.cpp print/core/vertical_layout.h
  print/core/vertical_page.cpp print/core/vertical_page.h
  record/core/check_record.cpp record/core/check_record.h
  record/core/history_csv.cpp record/core/history_csv.h
  record/core/mistake_book.cpp record/core/mistake_book.h
  record/core/practice_sheet.cpp record/core/practice_sheet.h
  record/core/progress.cpp record/core/progress.h
  record/core/unsaved_checks.cpp record/core/unsaved_checks.h
  settings/core/cover_positions.h
  settings/core/form_menu.cpp settings/core/form_menu.h
  settings/core/own_presets.cpp settings/core/own_presets.h
  cli/core/command_line.cpp cli/core/command_line.h
  cli/core/command_line_options.cpp cli/core/command_line_options.h
  cli/core/command_sheets.cpp cli/core/command_sheets.h)

# 2 state: the worksheet state and its slot tables, the contexts a handler works on (typed
# control pointers, timers, state and seams), the shared routines, and the seams to the platform;
# in print/, what printing offers the program and the loader of the print module that holds it.
set(vevuzov_floor2_state
  app/cjk_font.h
  app/expression_screen.cpp app/expression_screen.h
  app/grid_screen.cpp app/grid_screen.h
  app/main_context.cpp app/main_context.h
  app/slot_tables.cpp app/slot_tables.h
  app/window_calls.h
  app/platform.cpp app/platform.h
  app/screen_presentation.cpp app/screen_presentation.h
  app/worksheet_routines.cpp app/worksheet_routines.h
  app/worksheet_state.cpp app/worksheet_state.h
  mark/clip_player.h
  mark/clip_player_plugin.h
  mark/sound_effect_player.cpp mark/sound_effect_player.h
  print/print_module.cpp print/print_module.h
  print/printing.h
  record/pupil_record.cpp record/pupil_record.h
  settings/own_presets_cache.h
  settings/tab_forms.h)

# The pupil's record in its SQLite file: a library of its own over Qt SQL, which the gui library
# links and the store's tests take without a widget.
set(vevuzov_floor2_record record/kept_files.cpp record/kept_files.h
  record/history_export.cpp record/history_export.h
  record/record_store.cpp record/record_store.h
  record/record_writer.cpp record/record_writer.h)

# The clip player's Qt Multimedia side, a module of its own that the program loads on the
# first clip.
set(vevuzov_floor2_sound_module mark/sound_plugin.cpp)

# What only printing needs, on the floors of its files: a module of its own over Qt Print Support
# (vevuzov_print), which the program loads the first time the user prints or the command line
# writes a set. 2: the context of the print window's handlers, the life of a print job and the
# painting of pages and sets onto any device; 3: the print window's handlers; 4: the print window,
# the class-set dialog and the print dialog; 5: the module's entry.
set(vevuzov_floor2_print
  app/print_context.h
  print/expression_painting.cpp
  print/grid_painting.cpp
  print/page_choices.cpp print/page_choices.h
  print/page_painter.cpp print/page_painter.h
  print/page_set.cpp print/page_set.h
  print/print_job.cpp print/print_job.h
  print/vertical_painting.cpp)
set(vevuzov_floor3_print
  print/preview_picture.cpp print/preview_picture.h
  print/print_answer_key.cpp print/print_answer_key.h
  print/print_class_set.cpp print/print_class_set.h
  print/print_image.cpp print/print_image.h)
set(vevuzov_floor4_print
  ui/class_set_dialog.cpp ui/class_set_dialog.h
  ui/linked_printing.cpp ui/linked_printing.h
  ui/print_window.cpp ui/print_window.h)
set(vevuzov_floor5_print_module print/print_plugin.cpp)

# 3 handlers: one short free function per event, over a context of floor 2.
set(vevuzov_floor3_handlers
  generate/generate_worksheet.cpp generate/generate_worksheet.h
  mark/check_answers.cpp mark/check_answers.h
  print/print_preview.cpp print/print_preview.h
  record/record_handlers.cpp record/record_handlers.h
  settings/form_options.cpp settings/form_options.h
  settings/own_preset_handlers.cpp settings/own_preset_handlers.h
  settings/settings_handlers.cpp settings/settings_handlers.h)

# 4 windows: built from tables, each event bound to its handler.
set(vevuzov_floor4_windows
  ui/form_menu_builder.cpp ui/form_menu_builder.h
  ui/main_window.cpp ui/main_window.h
  ui/main_window_controls.cpp ui/main_window_controls.h
  ui/mistake_book_window.cpp ui/mistake_book_window.h
  ui/preset_dialogs.cpp ui/preset_dialogs.h
  ui/paper_sheet_dialog.cpp ui/paper_sheet_dialog.h
  ui/progress_plots.cpp ui/progress_plots.h)

# 5 entry: start-up, and the program's main().
set(vevuzov_floor5_startup
  cli/command_line_run.cpp cli/command_line_run.h
  app/run.cpp app/run.h)
set(vevuzov_floor5_main app/main.cpp)
set(vevuzov_floor5_manpage app/manpage_main.cpp)
