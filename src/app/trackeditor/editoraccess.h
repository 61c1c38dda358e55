#pragma once

class TrackEditorWindow;

/// The track editor for the keyboard and a screen reader, set up once as the window is built:
/// the picture takes the focus by Tab and its keys (CanvasKeys); Tab leaves the task and the
/// hint; every control has a name and no empty filler takes the focus; what the status bar
/// says and how a proof went are said aloud (an Announcer of the window's).
namespace editoraccess {

void apply(TrackEditorWindow &window);

} // namespace editoraccess
