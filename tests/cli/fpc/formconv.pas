{ Free Pascal's own form stream converter, for comparing zelt's binary form reader with it.
    formconv res  TEXT OUT   text form -> binary form resource (FF 0A header + TPF0 stream)
    formconv bin  TEXT OUT   text form -> bare TPF0 component stream
    formconv text BIN  OUT   binary form resource -> text form }
program formconv;
{$mode objfpc}{$H+}
uses Classes, SysUtils;
var
  Input, Output: TFileStream;
begin
  if ParamCount <> 3 then
  begin
    WriteLn(StdErr, 'usage: formconv res|bin|text IN OUT');
    Halt(2);
  end;
  Input := TFileStream.Create(ParamStr(2), fmOpenRead or fmShareDenyWrite);
  Output := TFileStream.Create(ParamStr(3), fmCreate);
  try
    try
      if ParamStr(1) = 'res' then ObjectTextToResource(Input, Output)
      else if ParamStr(1) = 'bin' then ObjectTextToBinary(Input, Output)
      else ObjectResourceToText(Input, Output);
    except
      on E: Exception do
      begin
        WriteLn(StdErr, 'formconv: ', E.Message);
        ExitCode := 1;
      end;
    end;
  finally
    Output.Free;
    Input.Free;
  end;
end.
